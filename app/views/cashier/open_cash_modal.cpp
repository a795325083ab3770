/*
 * Asks for the cash a cashier opens with and hands it to the cashier controller, together with the
 * handler for an already-open cashier. confirm validates the field through CounterAmount. dismiss
 * does more than close the dialog: it leads to the sales history.
 */
#include "app/views/cashier/open_cash_modal.h"

#include "app/navigator.h"
#include "app/views/cashier/counter_amount.h"
#include "app/widgets/custom_number_text_input_formatter.h"

#include <QLineEdit>

namespace cashier {
namespace {

constexpr int kSalesHistoryBody = 1;

} // namespace

OpenCashModal::OpenCashModal(CashierController::OpenCashierFound found, QWidget* parent)
    : FieldDialog(QStringLiteral("openCashModal"), QStringLiteral("Abrir Caixa"), parent),
      m_controller(new CashierController(this)), m_found(std::move(found)) {
    QLineEdit* amount = addField({QStringLiteral("openingAmountField"),
                                  QStringLiteral("Valor em dinheiro"),
                                  QStringLiteral("R$ "),
                                  {},
                                  20,
                                  false});
    amount->setInputMethodHints(Qt::ImhDigitsOnly);
    widgets::CustomNumberTextInputFormatter::install(amount,
                                                     widgets::CustomNumberTextInputFormatter::Variant::Money);
    amount->setText(QStringLiteral("0,00"));
    addButtons(QStringLiteral("Cancelar"), QStringLiteral("cancelButton"), QStringLiteral("Abrir"),
               QStringLiteral("openButton"));
}

void OpenCashModal::show(CashierController::OpenCashierFound found) {
    auto* dialog = new OpenCashModal(std::move(found));
    routes::Navigator::instance().showClosable(dialog, false);
}

void OpenCashModal::showEvent(QShowEvent* event) {
    FieldDialog::showEvent(event);
    // The first digit typed replaces "0,00".
    field()->selectAll();
}

void OpenCashModal::confirm() {
    const CounterAmount amount = CounterAmount::read(field()->text());
    // The refusal goes first because a refused amount carries no value and would otherwise get the
    // required-field message.
    if (!amount.refusal.isEmpty())
        return showError(amount.refusal);
    if (!amount.value)
        return showError(QStringLiteral("Este campo é obrigatório."));
    // The dialog asks to close before the request starts. m_found travels with the amount so that
    // a refusal for an already-open cashier reaches the handler given to show.
    emit closeRequested();
    m_controller->create(*amount.value, m_found);
}

// Instead of closing only this dialog, replaces every page with a home page whose body is
// kSalesHistoryBody.
void OpenCashModal::dismiss() {
    routes::Navigation::instance().replaceAllWithHome(kSalesHistoryBody);
}

} // namespace cashier
