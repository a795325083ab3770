/*
 * Builds the e-mail dialog on the shared field dialog: one e-mail field, a row of domain buttons
 * taken from the app settings, and FECHAR and CONFIRMAR buttons. Domain clicks append to the
 * field's text through updateEmail(). confirm() refuses only an empty field and otherwise asks the
 * dialog's own SalesController to send the sale's document.
 */
#include "app/views/sales/email_send_modal.h"

#include "app/navigator.h"
#include "app/widgets/theme.h"
#include "core/controllers/sales_controller.h"
#include "core/runtime/app_settings.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace sales {

EmailSendModal::EmailSendModal(qint64 saleId, QWidget* parent)
    : FieldDialog(QStringLiteral("emailSendModal"), QStringLiteral("NFE VIA EMAIL"), parent),
      m_saleId(saleId), m_salesController(new SalesController(this)) {
    addHint(QStringLiteral("Informe o e-mail para o envio"));
    QLineEdit* email = addField({QStringLiteral("emailField"), {}, {}, {}, 20, true});
    email->setPlaceholderText(QStringLiteral("Email"));
    email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    // The refusal speaks of the empty field: it goes once there is something in it.
    connect(email, &QLineEdit::textChanged, this, [this] { showError({}); });

    auto* suffixes = new QHBoxLayout;
    suffixes->addStretch();
    const QStringList domains = AppSettings::emailDomains();
    // One button per configured domain, named emailSuffix0, emailSuffix1 and so on by position;
    // with no domains the row holds only its two stretches.
    for (int i = 0; i < domains.size(); ++i) {
        auto* suffix = new QPushButton(domains.at(i));
        suffix->setObjectName(QStringLiteral("emailSuffix%1").arg(i));
        suffix->setCursor(Qt::PointingHandCursor);
        // The keyboard stays in the field, so the operator types on after the suffix.
        suffix->setFocusPolicy(Qt::NoFocus);
        suffix->setStyleSheet(
            QStringLiteral("QPushButton { background: white; color: %1; border: 1px solid %1;"
                           " border-radius: 14px; padding: 4px 12px; font-size: 14px; }")
                .arg(widgets::Theme::primary().name()));
        // Each button captures its own domain string by value.
        connect(suffix, &QPushButton::clicked, this, [this, domain = domains.at(i)] { updateEmail(domain); });
        suffixes->addWidget(suffix);
    }
    suffixes->addStretch();
    cardLayout()->addLayout(suffixes);
    addButtons(QStringLiteral("FECHAR"), QStringLiteral("closeEmailButton"), QStringLiteral("CONFIRMAR"),
               QStringLiteral("confirmEmailButton"));
}

void EmailSendModal::show(qint64 saleId) {
    routes::Navigator::instance().showClosable(new EmailSendModal(saleId), true);
}

void EmailSendModal::updateEmail(const QString& suffix) {
    // Appended as it stands: no separator is added and nothing typed is replaced, so clicking a
    // suffix twice adds it twice.
    field()->setText(field()->text() + suffix);
}

void EmailSendModal::confirm() {
    const QString email = field()->text();
    // Only emptiness is refused; any other text goes to nfeEmail exactly as typed.
    if (email.isEmpty()) {
        showError(QStringLiteral("Por favor, insira um e-mail válido"));
        return;
    }
    m_salesController->nfeEmail(m_saleId, email);
    emit closeRequested();
}

} // namespace sales
