/*
 * Builds the pickup or complement dialog on FieldDialog: one money field and a pair of buttons.
 * confirm() reads the field as a CounterAmount. A refusal is shown under the field; otherwise the
 * entry is posted through the dialog's own EntriesController and the navigation pops to the first
 * page. The category, operation and cashier id given at construction are passed unchanged to that
 * post.
 */
#include "app/views/cashier/sangria_modal.h"

#include "app/navigator.h"
#include "app/views/cashier/counter_amount.h"
#include "app/widgets/custom_number_text_input_formatter.h"
#include "core/controllers/entries_controller.h"

#include <QLineEdit>

namespace cashier {

SangriaModal::SangriaModal(qint64 categoryId, const QString& operation, const QString& word,
                           std::optional<qint64> cashierId, QWidget* parent)
    : FieldDialog(QStringLiteral("sangriaModal"), QStringLiteral("Realizar ") + word, parent),
      m_categoryId(categoryId), m_operation(operation), m_cashierId(cashierId),
      m_entries(new EntriesController(this)) {
    QLineEdit* amount =
        addField({QStringLiteral("movementAmount"), QStringLiteral("Valor em dinheiro"), {}, {}, 22, false});
    // The digits hint and the Money formatter only shape typing; CounterAmount::read still judges
    // the text on confirm.
    amount->setInputMethodHints(Qt::ImhDigitsOnly);
    widgets::CustomNumberTextInputFormatter::install(amount,
                                                     widgets::CustomNumberTextInputFormatter::Variant::Money);
    addButtons(QStringLiteral("Fechar"), QStringLiteral("movementClose"), QStringLiteral("Realizar"),
               QStringLiteral("movementConfirm"));
}

void SangriaModal::show(qint64 categoryId, const QString& operation, const QString& word,
                        std::optional<qint64> cashierId) {
    routes::Navigator::instance().showClosable(new SangriaModal(categoryId, operation, word, cashierId),
                                               true);
}

void SangriaModal::confirm() {
    const CounterAmount amount = CounterAmount::read(field()->text());
    // The refusal is checked before the value, so a refused amount never reaches create.
    if (!amount.refusal.isEmpty())
        return showError(amount.refusal);
    // No refusal and no value, as for an empty field, leaves the dialog open and posts nothing.
    if (!amount.value)
        return;
    // The entry goes on after the dialogs close; the controller shows its outcome.
    m_entries->create(m_categoryId, QString(), *amount.value, m_operation, m_cashierId);
    // popToFirst runs right after create, without waiting for its result.
    routes::Navigator::instance().popToFirst();
}

} // namespace cashier
