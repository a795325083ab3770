/*
 * Builds the login form around a LoginController. The user and password fields call setEmail and
 * setPassword on each edit, "Entrar" and Enter in the password field call submit, and the link
 * calls goToForgetPassword. The controller answers through signals: changed refreshes the button
 * from loading(), companySelectionNeeded opens CompanySelectionDialog, and forgetPasswordRequested
 * replaces the page with the forgotten-password one. Focus goes to the user field once the event
 * loop runs.
 */
#include "app/views/shell/login_page.h"

#include "app/navigator.h"
#include "app/views/shell/company_selection_dialog.h"
#include "app/views/shell/pages.h"
#include "app/widgets/app_logo.h"
#include "app/widgets/dravik_submit_button.h"
#include "app/widgets/dravik_text_form_field.h"
#include "app/widgets/theme.h"
#include "core/controllers/login_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace shell {

LoginPage::LoginPage(QWidget* parent) : QWidget(parent), m_controller(new LoginController(this)) {
    setObjectName(QStringLiteral("loginPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#loginPage { background: #EEEEEE; }"));

    const widgets::DravikTextFormField::Colors colors{widgets::Theme::secondary(), widgets::Theme::primary(),
                                                      QColor(Qt::white)};
    m_email = new widgets::DravikTextFormField(QStringLiteral("Usuário"), colors, false);
    m_email->setObjectName(QStringLiteral("emailField"));
    // Only the password field has a submit callback, so Enter in the user field submits nothing.
    m_password = new widgets::DravikTextFormField(QStringLiteral("Senha"), colors, true,
                                                  [this](const QString&) { m_controller->submit(); });
    m_password->setObjectName(QStringLiteral("passwordField"));
    connect(m_email, &QLineEdit::textChanged, m_controller, &LoginController::setEmail);
    connect(m_password, &QLineEdit::textChanged, m_controller, &LoginController::setPassword);

    m_submit = new widgets::DravikSubmitButton(QStringLiteral("Entrar"), QColor::fromRgba(0xFF435F7A),
                                               widgets::Theme::disabled());
    m_submit->setObjectName(QStringLiteral("loginButton"));
    // The rule is appended so the button's existing style sheet stays and only the white text is
    // added.
    m_submit->setStyleSheet(m_submit->styleSheet() + QStringLiteral("QPushButton { color: white; }"));
    connect(m_submit, &QPushButton::clicked, m_controller, &LoginController::submit);

    // The href is never followed, because the click only emits linkActivated.
    auto* forgot = new QLabel(QStringLiteral("<a href=\"#\" style=\"color: %1; text-decoration: none;\">"
                                             "Esqueceu a senha?</a>")
                                  .arg(widgets::Theme::secondary().name()));
    forgot->setObjectName(QStringLiteral("forgotPasswordLink"));
    // Rich text turns the anchor into a link whose click emits linkActivated.
    forgot->setTextFormat(Qt::RichText);
    forgot->setCursor(Qt::PointingHandCursor);
    connect(forgot, &QLabel::linkActivated, m_controller, &LoginController::goToForgetPassword);

    auto* form = new QWidget;
    form->setMaximumWidth(600);
    auto* column = new QVBoxLayout(form);
    column->setSpacing(0);
    column->addWidget(new widgets::AppLogo(widgets::AppLogo::Variant::Blue, 72), 0, Qt::AlignHCenter);
    column->addSpacing(30);
    column->addWidget(m_email);
    column->addSpacing(10);
    column->addWidget(m_password);
    column->addSpacing(10);
    column->addWidget(m_submit);
    column->addSpacing(10);
    column->addWidget(forgot, 0, Qt::AlignHCenter);

    // The form takes up to 600 of the width, less in a narrow window.
    form->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // The 1:6:1 factors give the form about 6/8 of the row. Example: a 640-wide row gives about
    // 480, and an 800-wide row reaches the 600 cap.
    row->addWidget(form, 6);
    row->addStretch(1);
    auto* page = new QVBoxLayout(this);
    page->addStretch();
    page->addLayout(row);
    page->addStretch();

    connect(m_controller, &LoginController::changed, this, &LoginPage::refresh);
    connect(m_controller, &LoginController::companySelectionNeeded, this, &CompanySelectionDialog::show);
    connect(m_controller, &LoginController::forgetPasswordRequested, this,
            [] { routes::Navigator::instance().replace(Pages::forgetPassword()); });
    // A zero-time single shot gives the user field focus once the page is in its window.
    QTimer::singleShot(0, m_email, qOverload<>(&QWidget::setFocus));
}

void LoginPage::refresh() {
    const bool loading = m_controller->loading();
    m_submit->setEnabled(!loading);
    // The button's text and enabled state both follow loading on every changed signal.
    m_submit->setText(loading ? QStringLiteral("Entrando…") : QStringLiteral("Entrar"));
}

} // namespace shell
