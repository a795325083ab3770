/*
 * Builds the forgotten-password page around a ForgetPasswordController. Edits to the e-mail field
 * call setEmail, while Enter in that field and "Enviar" call submit. "Voltar" and the top-right
 * arrow call goToLogin, and the page moves to login only when the controller emits loginRequested.
 * On each changed signal "Enviar" follows the controller's loading state. The form sits in a card
 * centred under the logo in a scroll area, with the arrow above it.
 */
#include "app/views/shell/forget_password_page.h"

#include "app/navigator.h"
#include "app/views/shell/forget_password_card.h"
#include "app/views/shell/pages.h"
#include "app/widgets/app_logo.h"
#include "app/widgets/dravik_submit_button.h"
#include "app/widgets/dravik_text_form_field.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/theme.h"
#include "app/widgets/vector_icon.h"
#include "core/controllers/forget_password_controller.h"

#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {
namespace {

// This is the visible gap between the logo's bottom and the card's face.
constexpr int kLogoToCard = 20;

} // namespace

ForgetPasswordPage::ForgetPasswordPage(QWidget* parent)
    : QWidget(parent), m_controller(new ForgetPasswordController(this)) {
    setObjectName(QStringLiteral("forgetPasswordPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#forgetPasswordPage { background: rgb(240, 240, 240); }"));

    auto* title = widgets::plainLabel(QStringLiteral("Esqueceu a senha?"));
    title->setStyleSheet(QStringLiteral("color: %1; font-size: 22px; font-weight: 600;")
                             .arg(widgets::Theme::primary().name()));
    const widgets::DravikTextFormField::Colors colors{QColor(Qt::white), widgets::Theme::secondary(),
                                                      QColor(Qt::transparent)};
    auto* email = new widgets::DravikTextFormField(QStringLiteral("E-MAIL"), colors, false,
                                                   [this](const QString&) { m_controller->submit(); });
    email->setObjectName(QStringLiteral("forgetEmailField"));
    connect(email, &QLineEdit::textChanged, m_controller, &ForgetPasswordController::setEmail);
    m_send = new widgets::DravikSubmitButton(QStringLiteral("Enviar"), QColor::fromRgba(0xFF435F7A),
                                             widgets::Theme::disabled());
    m_send->setObjectName(QStringLiteral("sendButton"));
    connect(m_send, &QPushButton::clicked, m_controller, &ForgetPasswordController::submit);
    auto* back = new widgets::DravikSubmitButton(QStringLiteral("Voltar"), QColor(Qt::white),
                                                 widgets::Theme::disabled());
    back->setObjectName(QStringLiteral("backButton"));
    connect(back, &QPushButton::clicked, m_controller, &ForgetPasswordController::goToLogin);
    connect(m_controller, &ForgetPasswordController::loginRequested, this,
            [] { routes::Navigator::instance().replace(Pages::login()); });
    connect(m_controller, &ForgetPasswordController::changed, this,
            [this] { m_send->setEnabled(!m_controller->loading()); });

    auto* form = new QWidget;
    auto* formLayout = new QVBoxLayout(form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(10);
    formLayout->addWidget(title);
    formLayout->addWidget(email);
    formLayout->addWidget(m_send);
    formLayout->addWidget(back);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->addStretch();
    column->addWidget(new widgets::AppLogo(widgets::AppLogo::Variant::Blue, 72), 0, Qt::AlignHCenter);
    // From the logo to the card's face: its shadow takes the top of its room.
    column->addSpacing(kLogoToCard - ForgetPasswordCard::shadowRoom().top());
    column->addWidget(new ForgetPasswordCard(form), 0, Qt::AlignHCenter);
    column->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidget(content);
    // A resizable widget fills the viewport, so the stretches above and below centre the card
    // vertically. A window shorter than the content scrolls instead.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // A transparent scroll area lets the page's grey background show through behind the card.
    scroll->setStyleSheet(QStringLiteral("background: transparent;"));

    auto* arrow = new QToolButton(this);
    arrow->setObjectName(QStringLiteral("backArrow"));
    arrow->setIcon(widgets::vectorIcon(widgets::IconName::ArrowBack, Qt::black));
    arrow->setAutoRaise(true);
    connect(arrow, &QToolButton::clicked, m_controller, &ForgetPasswordController::goToLogin);

    auto* page = new QVBoxLayout(this);
    // Margins of 5 at the top and right keep the arrow off the window's corner.
    page->setContentsMargins(0, 5, 5, 0);
    page->addWidget(arrow, 0, Qt::AlignRight);
    page->addWidget(scroll, 1);
    // A zero-time single shot sets focus after the constructor returns, once the page sits in its
    // window and can take focus.
    QTimer::singleShot(0, email, qOverload<>(&QWidget::setFocus));
}

} // namespace shell
