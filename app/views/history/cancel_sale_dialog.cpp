/*
 * Builds a dialog card that asks for a cancellation reason, and through the static show hands a
 * confirmed reason to the sales controller. Confirmation comes from the CONFIRMAR button or from
 * Enter caught by the event filter on the field. confirm checks the text and either shows the
 * error label or emits confirmed. show creates the dialog, shows it closable through the
 * navigator, and connects confirmed to a lambda that calls cancelSale: a FiscalError is reported
 * in a message, and success returns to the first page.
 */
#include "app/views/history/cancel_sale_dialog.h"

#include "app/navigator.h"
#include "app/widgets/dialog_buttons.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/theme.h"
#include "core/controllers/sales_controller.h"
#include "core/fiscal/fiscal_error.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace history {
namespace {

const QString kReasonRequired = QStringLiteral("Insira um motivo de cancelamento.");
constexpr int kWidth = 300;

} // namespace

CancelSaleDialog::CancelSaleDialog(QWidget* parent)
    : DialogCard(parent), m_field(new QPlainTextEdit), m_error(widgets::plainLabel(kReasonRequired)) {
    setObjectName(QStringLiteral("cancelSaleDialog"));
    // The width is fixed at kWidth plus 56, so 356 pixels.
    setFixedWidth(kWidth + 56);

    auto* prompt = widgets::plainLabel(QStringLiteral("Motivo do cancelamento:"));
    prompt->setStyleSheet(QStringLiteral("font-size: 15px;"));
    m_field->setObjectName(QStringLiteral("cancelReasonField"));
    m_field->setTabChangesFocus(true);
    // Four lines of the field's own font plus 18 pixels, so the box shows about four lines of
    // reason at once.
    m_field->setFixedHeight(QFontMetrics(m_field->font()).lineSpacing() * 4 + 18);
    m_field->setStyleSheet(QStringLiteral("QPlainTextEdit { border: 1px solid #B0B8C0; border-radius: 4px;"
                                          " font-size: 16px; background: white; }"));
    // The dialog watches the field's key presses so that Enter can confirm; see eventFilter.
    m_field->installEventFilter(this);
    m_error->setObjectName(QStringLiteral("cancelReasonError"));
    m_error->setStyleSheet(
        QStringLiteral("color: %1; font-size: 12px;").arg(widgets::Theme::danger().name()));
    // Stays hidden until confirm finds the field empty.
    m_error->hide();

    QPushButton* dismiss = textButton(QStringLiteral("CANCELAR"), QStringLiteral("cancelReasonDismiss"));
    QPushButton* confirmButton = widgets::filledButton(
        QStringLiteral("CONFIRMAR"), QStringLiteral("cancelReasonConfirm"), widgets::Theme::danger());
    connect(dismiss, &QPushButton::clicked, this, &CancelSaleDialog::closeRequested);
    connect(confirmButton, &QPushButton::clicked, this, &CancelSaleDialog::confirm);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(dismiss);
    buttons->addWidget(confirmButton);

    cardLayout()->addWidget(widgets::dialogTitle(QStringLiteral("CANCELAR VENDA")));
    cardLayout()->addWidget(prompt);
    cardLayout()->addSpacing(-8);
    cardLayout()->addWidget(m_field);
    cardLayout()->addWidget(m_error);
    cardLayout()->addLayout(buttons);
    // Focus is set on the next event-loop pass, after the dialog has been shown, so typing goes
    // straight into the field.
    QTimer::singleShot(0, m_field, qOverload<>(&QWidget::setFocus));
}

void CancelSaleDialog::show(SalesController* controller, const Sale& sale, std::function<void()> started) {
    auto* dialog = new CancelSaleDialog;
    routes::Navigator::instance().showClosable(dialog, true);
    // The controller is the connection's context, so the lambda is no longer called once the
    // controller is destroyed. The Sale is held through a shared pointer, so copies of the lambda
    // share one Sale.
    connect(dialog, &CancelSaleDialog::confirmed, controller,
            [controller, sale = std::make_shared<Sale>(sale),
             started = std::move(started)](const QString& reason) {
                // Only a FiscalError is caught: it shows "Erro", returns, leaves the dialog open
                // and skips started. Other exceptions pass on to the caller of the signal.
                try {
                    controller->cancelSale(*sale, reason);
                } catch (const FiscalError& error) {
                    routes::Navigation::instance().showMessage(QStringLiteral("Erro"), error.message(),
                                                               QStringLiteral("Fechar"));
                    return;
                }
                routes::Navigator::instance().popToFirst();
                // An empty std::function is skipped, so callers may pass none.
                if (started)
                    started();
            });
}

QString CancelSaleDialog::reason() const {
    return m_field->toPlainText();
}

bool CancelSaleDialog::eventFilter(QObject* watched, QEvent* event) {
    // Enter submits the reason, as the field's own submit action; Shift+Enter starts a new line.
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Shift is excluded, so Enter with Ctrl or other modifiers still confirms.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & Qt::ShiftModifier)) {
            confirm();
            // Returning true consumes the key, so no newline reaches the field.
            return true;
        }
    }
    // Every other event, and events for other watched objects, go to the base class filter.
    return DialogCard::eventFilter(watched, event);
}

void CancelSaleDialog::confirm() {
    const QString text = reason();
    // The error shows for an empty reason and hides again once a non-empty reason is confirmed.
    // Whitespace alone counts as a reason, because the text is not trimmed.
    m_error->setVisible(text.isEmpty());
    if (!text.isEmpty())
        emit confirmed(text);
}

} // namespace history
