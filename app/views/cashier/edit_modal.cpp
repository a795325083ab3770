/*
 * Builds the dialog that changes the open cashier's opening amount. The constructor fills one
 * money field with the current value. confirm reads that field through CounterAmount, which gives
 * a refusal, no value or a number. Only a number goes to the cashier controller with m_cashierId,
 * and then the dialog asks to be closed.
 */
#include "app/views/cashier/edit_modal.h"

#include "app/navigator.h"
#include "app/views/cashier/counter_amount.h"
#include "app/widgets/custom_number_text_input_formatter.h"
#include "core/controllers/business_controllers.h"
#include "core/text/decimal_text.h"

#include <QLineEdit>

namespace cashier {

EditModal::EditModal(double openingValue, qint64 cashierId, QWidget* parent)
    : FieldDialog(QStringLiteral("editModal"), QStringLiteral("Alterar Valor de Abertura"), parent),
      m_cashierId(cashierId), m_controller(new CashierController(this)) {
    setFixedWidth(500);
    QLineEdit* amount =
        addField({QStringLiteral("openingValueField"), {}, QStringLiteral("R$"), {}, 30, true});
    amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    widgets::CustomNumberTextInputFormatter::install(amount,
                                                     widgets::CustomNumberTextInputFormatter::Variant::Money);
    // The formatter uses a comma as the decimal mark, so the dot of the shortest decimal text is
    // swapped before the text is set.
    amount->setText(shortestDecimalQText(openingValue).replace(QLatin1Char('.'), QLatin1Char(',')));
    addButtons(QStringLiteral("FECHAR"), QStringLiteral("closeButton"), QStringLiteral("CONFIRMAR"),
               QStringLiteral("confirmButton"));
}

void EditModal::show(double openingValue, qint64 cashierId) {
    auto* dialog = new EditModal(openingValue, cashierId);
    routes::Navigator::instance().showClosable(dialog, true);
}

void EditModal::confirm() {
    const CounterAmount value = CounterAmount::read(field()->text());
    // The refusal is checked before emptiness because a refused amount also carries no value. In
    // the other order, an amount above the ceiling would get the empty-field message.
    if (!value.refusal.isEmpty())
        return showError(value.refusal);
    if (!value.value)
        return showError(QStringLiteral("Por favor, insira um valor"));
    // The request is only started here; the dialog asks to close at once and leaves the outcome to
    // the controller.
    m_controller->newStartAmount(m_cashierId, *value.value);
    emit closeRequested();
}

} // namespace cashier
