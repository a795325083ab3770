/*
 * Builds the courtesy dialog: a reason field and two choices. "Por Conta Própria" turns from the
 * disabled colour to the primary colour once the reason has text. Clicked with a reason, it emits
 * ownAccountChosen with that reason and asks to close; clicked without one, it shows an alert.
 * "Utilizando Cortesia do Cliente" keeps the disabled colour and only shows alerts, and "Fechar"
 * asks to close without a choice.
 */
#include "app/views/sales/courtesy_dialog.h"

#include "app/widgets/plain_text.h"
#include "app/widgets/theme.h"
#include "core/runtime/navigation.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sales {
namespace {

const QString kNoReason = QStringLiteral("Você deve inserir um motivo.");
const QString kCustomerCannotPay = QStringLiteral("O cliente não tem o suficiente para a cortesia.");

// Style of a solid button; the colour goes in by its name form, such as "#rrggbb".
QString filled(const QColor& background) {
    return QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 4px;"
                          " padding: 10px 18px; font-size: 15px; font-weight: 600; }")
        .arg(background.name());
}

// Every alert goes through the application's Navigation, with the title "Atenção" and a single
// "Fechar" button.
void alert(const QString& message) {
    routes::Navigation::instance().showMessage(QStringLiteral("Atenção"), message, QStringLiteral("Fechar"));
}

} // namespace

CourtesyDialog::CourtesyDialog(QWidget* parent)
    : DialogCard(parent), m_reason(new QLineEdit),
      m_ownAccount(new QPushButton(QStringLiteral("Por Conta Própria"))) {
    setObjectName(QStringLiteral("courtesyDialog"));
    setMinimumWidth(420);
    auto* title = widgets::plainLabel(QStringLiteral("Aplicar Cortesia"));
    title->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: 600;"));

    m_ownAccount->setObjectName(QStringLiteral("ownAccountButton"));
    m_ownAccount->setCursor(Qt::PointingHandCursor);
    connect(m_ownAccount, &QPushButton::clicked, this, &CourtesyDialog::chooseOwnAccount);
    auto* orLabel = widgets::plainLabel(QStringLiteral("ou"));
    orLabel->setAlignment(Qt::AlignCenter);
    auto* customerCourtesy = new QPushButton(QStringLiteral("Utilizando Cortesia do Cliente"));
    customerCourtesy->setObjectName(QStringLiteral("customerCourtesyButton"));
    customerCourtesy->setCursor(Qt::PointingHandCursor);
    customerCourtesy->setStyleSheet(filled(widgets::Theme::disabled()));
    connect(customerCourtesy, &QPushButton::clicked, this, &CourtesyDialog::chooseCustomerCourtesy);

    m_reason->setObjectName(QStringLiteral("courtesyReason"));
    m_reason->setPlaceholderText(QStringLiteral("Insira o Motivo"));
    m_reason->setFixedHeight(40);
    m_reason->setStyleSheet(QStringLiteral("QLineEdit { border: none; border-bottom: 1px solid #9E9E9E;"
                                           " font-size: 15px; }"));
    // Recolours the button on every change of the text, keystroke by keystroke.
    connect(m_reason, &QLineEdit::textChanged, this, &CourtesyDialog::refreshOwnAccount);
    // Focus given to the dialog lands in the reason field.
    setFocusProxy(m_reason);

    auto* close = new QPushButton(QStringLiteral("Fechar"));
    close->setObjectName(QStringLiteral("closeButton"));
    close->setFlat(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral("color: %1; font-size: 15px; font-weight: 600; padding: 6px 12px;")
                             .arg(widgets::Theme::primary().name()));
    connect(close, &QPushButton::clicked, this, &CourtesyDialog::closeRequested);
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(close);

    cardLayout()->addWidget(title);
    cardLayout()->addWidget(m_ownAccount);
    cardLayout()->addWidget(orLabel);
    cardLayout()->addWidget(customerCourtesy);
    cardLayout()->addWidget(m_reason);
    cardLayout()->addLayout(actions);
    // Called once here so the button starts in the disabled colour, because an empty field sends
    // no textChanged.
    refreshOwnAccount();
}

void CourtesyDialog::refreshOwnAccount() {
    // Only the colour changes; the button stays clickable, so chooseOwnAccount checks the reason
    // again.
    m_ownAccount->setStyleSheet(
        filled(m_reason->text().isEmpty() ? widgets::Theme::disabled() : widgets::Theme::primary()));
}

void CourtesyDialog::chooseOwnAccount() {
    // Only an empty reason is refused; blanks count as a reason.
    if (m_reason->text().isEmpty()) {
        alert(kNoReason);
        return;
    }
    // The reason goes out before the close request.
    emit ownAccountChosen(m_reason->text());
    emit closeRequested();
}

void CourtesyDialog::chooseCustomerCourtesy() {
    // Neither case emits a choice: a missing reason is reported first, and any reason gets the
    // customer message.
    alert(m_reason->text().isEmpty() ? kNoReason : kCustomerCannotPay);
}

} // namespace sales
