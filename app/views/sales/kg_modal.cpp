/*
 * Builds the scale dialog on the shared field dialog: one weight field with a KG suffix and the
 * weight formatter, prefilled from the starting weight, and FECHAR and CONFIRMAR buttons.
 * confirm() reads the field as a decimal and hands a positive weight to the callback, whose answer
 * decides whether the dialog closes.
 */
#include "app/views/sales/kg_modal.h"

#include "app/navigator.h"
#include "app/widgets/custom_number_text_input_formatter.h"
#include "core/text/decimal_text.h"

#include <QLineEdit>

namespace sales {

kGModal::kGModal(double startWeight, OnWeight onWeight, QWidget* parent)
    : FieldDialog(QStringLiteral("kGModal"), QStringLiteral("Balança"), parent),
      m_onWeight(std::move(onWeight)) {
    addHint(QStringLiteral("Informe o peso da balança"));
    QLineEdit* weightField =
        addField({QStringLiteral("weightField"), {}, {}, QStringLiteral("KG"), 30, true});
    weightField->setInputMethodHints(Qt::ImhDigitsOnly);
    widgets::CustomNumberTextInputFormatter::install(
        weightField, widgets::CustomNumberTextInputFormatter::Variant::Weight);
    // The shortest decimal text of the weight, with a comma instead of the point.
    weightField->setText(shortestDecimalQText(startWeight).replace(QLatin1Char('.'), QLatin1Char(',')));
    addButtons(QStringLiteral("FECHAR"), QStringLiteral("closeButton"), QStringLiteral("CONFIRMAR"),
               QStringLiteral("confirmButton"));
}

void kGModal::show(double startWeight, OnWeight onWeight, std::function<void()> onClosed) {
    auto* dialog = new kGModal(startWeight, std::move(onWeight));
    routes::Navigator::instance().showClosable(dialog, true, std::move(onClosed));
}

void kGModal::showEvent(QShowEvent* event) {
    // Runs on every show, so each time the dialog appears its text is selected again.
    FieldDialog::showEvent(event);
    // The first digit typed replaces the starting weight.
    field()->selectAll();
}

void kGModal::confirm() {
    // A weight of 0 would put a row of nothing in the cart.
    const std::optional<double> weight = decimalValue();
    // Negative weights are refused too, and a field that does not read as a decimal gives no
    // value.
    if (!weight || *weight <= 0) {
        showError(QStringLiteral("Por favor, insira um valor"));
        return;
    }
    // A false return keeps both the dialog and the callback; after a true one the callback is
    // dropped, so a repeated confirm cannot hand the weight over again.
    if (m_onWeight && m_onWeight(*weight)) {
        m_onWeight = nullptr;
        emit closeRequested();
    }
}

} // namespace sales
