/*
 * Builds the password card from three masked text fields, a hidden mismatch message and two flat
 * buttons, and shows it through the Navigator as a dialog that closes on its own closeRequested().
 * Confirming compares the new password with its confirmation. Only when they match does it hand
 * the current and new passwords to a ChangePasswordController and close. Editing either of those
 * two fields hides the mismatch message again.
 */
#include "app/views/shell/change_password_modal.h"

#include "app/navigator.h"
#include "app/widgets/dravik_text_form_field.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/theme.h"
#include "core/controllers/change_password_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace shell {
namespace {

QLineEdit* passwordField(const QString& name, const QString& label) {
    const widgets::DravikTextFormField::Colors colors{QColor(0xB0, 0xB8, 0xC0), widgets::Theme::primary(),
                                                      QColor(Qt::white)};
    auto* field = new widgets::DravikTextFormField(label, colors, true);
    field->setObjectName(name);
    field->setMinimumWidth(360);
    // The rule is appended so the field keeps its existing style. Code point 8226 is the bullet
    // "•" drawn for each hidden character.
    field->setStyleSheet(field->styleSheet() +
                         QStringLiteral("QLineEdit { lineedit-password-character: 8226; }"));
    return field;
}

} // namespace

ChangePasswordModal::ChangePasswordModal(QWidget* parent)
    : DialogCard(parent),
      m_current(passwordField(QStringLiteral("currentPassword"), QStringLiteral("Informe a senha atual"))),
      m_new(passwordField(QStringLiteral("newPassword"), QStringLiteral("Informe a nova senha"))),
      m_confirmation(
          passwordField(QStringLiteral("confirmPassword"), QStringLiteral("Confirme a nova senha"))),
      m_mismatch(widgets::plainLabel(QString::fromUtf8(kMismatchText))) {
    setObjectName(QStringLiteral("changePasswordModal"));
    auto* title = widgets::plainLabel(QStringLiteral("ALTERAR SENHA"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 600;"));
    cardLayout()->addWidget(title);
    cardLayout()->addWidget(m_current);
    cardLayout()->addWidget(m_new);
    cardLayout()->addWidget(m_confirmation);
    m_mismatch->setObjectName(QStringLiteral("passwordMismatch"));
    m_mismatch->setStyleSheet(
        QStringLiteral("color: %1; font-size: 13px;").arg(widgets::Theme::danger().name()));
    m_mismatch->hide();
    cardLayout()->addWidget(m_mismatch);
    // textEdited fires only on typing, not on setText, so only the operator's own corrections hide
    // the message.
    for (QLineEdit* field : {m_new, m_confirmation})
        connect(field, &QLineEdit::textEdited, m_mismatch, &QWidget::hide);

    auto* cancel = new QPushButton(QStringLiteral("Cancelar"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    auto* confirmButton = new QPushButton(QStringLiteral("Confirmar"));
    confirmButton->setObjectName(QStringLiteral("confirmButton"));
    for (QPushButton* button : {cancel, confirmButton}) {
        button->setCursor(Qt::PointingHandCursor);
        button->setFlat(true);
        button->setStyleSheet(
            QStringLiteral("color: %1; font-size: 15px; font-weight: 600; padding: 6px 12px;")
                .arg(widgets::Theme::primary().name()));
    }
    // Cancel sends nothing and only asks to close.
    connect(cancel, &QPushButton::clicked, this, &ChangePasswordModal::closeRequested);
    connect(confirmButton, &QPushButton::clicked, this, &ChangePasswordModal::confirm);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(confirmButton);
    cardLayout()->addLayout(buttons);
    // Deferred to the event loop so the focus is set after show() has put the new modal on screen.
    QTimer::singleShot(0, m_current, qOverload<>(&QWidget::setFocus));
}

void ChangePasswordModal::show() {
    auto* modal = new ChangePasswordModal;
    routes::Navigator& navigator = routes::Navigator::instance();
    // Passing true lets a click outside close the modal. The dialog id is captured by value for
    // the close connection.
    const auto id = navigator.showDialog(modal, true);
    connect(modal, &ChangePasswordModal::closeRequested, &navigator,
            [&navigator, id] { navigator.closeDialog(id); });
}

void ChangePasswordModal::confirm() {
    if (m_new->text() != m_confirmation->text()) {
        m_mismatch->show();
        return;
    }
    (new ChangePasswordController)->submit(m_current->text(), m_new->text());
    // The modal closes right after submitting, whatever the outcome of the change.
    emit closeRequested();
}

} // namespace shell
