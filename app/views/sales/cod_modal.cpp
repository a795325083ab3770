/*
 * Builds the barcode dialog on FieldDialog, holds the callback until a non-empty confirmation, and
 * passes it the typed text.
 */
#include "app/views/sales/cod_modal.h"

#include "app/navigator.h"

#include <QLineEdit>

namespace sales {

codModal::codModal(OnCode onCode, QWidget* parent)
    : FieldDialog(QStringLiteral("codModal"), QStringLiteral("Código de Barras"), parent),
      m_onCode(std::move(onCode)) {
    addHint(QStringLiteral("Informe o código de barras do produto"));
    addField({QStringLiteral("codeField"), {}, {}, {}, 30, true});
    addButtons(QStringLiteral("FECHAR"), QStringLiteral("closeButton"), QStringLiteral("CONFIRMAR"),
               QStringLiteral("confirmButton"));
}

void codModal::show(OnCode onCode) {
    // Each call builds a separate dialog with its own callback.
    auto* dialog = new codModal(std::move(onCode));
    routes::Navigator::instance().showClosable(dialog, true);
}

void codModal::confirm() {
    if (field()->text().isEmpty()) {
        showError(QStringLiteral("Por favor, insira um valor"));
        return;
    }
    // Called at most once: the dialog is on its way out after this.
    if (const OnCode onCode = std::exchange(m_onCode, nullptr))
        onCode(field()->text());
    // Closes even when the callback was already taken, so a repeated confirm still ends the
    // dialog.
    emit closeRequested();
}

} // namespace sales
