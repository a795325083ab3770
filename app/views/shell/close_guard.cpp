/*
 * On each close request, decides whether the window may close by asking CounterWork whether it is
 * busy. When it is busy, the guard shows one confirmation dialog and connects CounterWork::idle to
 * closeNow, so the window closes by itself when the work ends. m_closingNow lets the close that
 * closeNow starts pass its own check.
 */
#include "app/views/shell/close_guard.h"

#include "app/navigator.h"
#include "app/widgets/confirmation_dialog.h"
#include "core/controllers/counter_work.h"

#include <QWidget>

namespace shell {
namespace {

const QString kTitle = QStringLiteral("Aguarde");
const QString kClosesWhenDone = QStringLiteral("A janela será fechada assim que terminar %1.");
const QString kRisk = QStringLiteral("Fechar agora pode deixar uma venda sem cupom fiscal ou sem impressão.");

} // namespace

CloseGuard::CloseGuard(QWidget& window, routes::Navigator& navigator)
    : QObject(&window), m_window(window), m_navigator(navigator) {}

bool CloseGuard::allowsClose() {
    // m_closingNow is set only while closeNow calls close(), which comes back here and must be let
    // through.
    if (m_closingNow || !CounterWork::instance().busy())
        return true;
    // A live connection means a dialog is already up, so a second close request does not stack
    // another.
    if (!m_waiting)
        putOff();
    return false;
}

void CloseGuard::putOff() {
    auto* dialog = new widgets::ConfirmationDialog(
        {.objectName = QStringLiteral("closeWhileBusyDialog"),
         .title = kTitle,
         .question = kClosesWhenDone.arg(CounterWork::instance().current()) + QLatin1Char('\n') + kRisk,
         .dismissLabel = QStringLiteral("Não fechar"),
         .dismissName = QStringLiteral("keepWindowOpenButton"),
         .confirmLabel = QStringLiteral("Fechar agora"),
         .confirmName = QStringLiteral("closeNowButton")});
    connect(dialog, &widgets::ConfirmationDialog::closeRequested, this, &CloseGuard::keepOpen);
    connect(dialog, &widgets::ConfirmationDialog::confirmed, this, &CloseGuard::closeNow);
    m_dialog = m_navigator.showDialog(dialog, false);
    // The connection is stored so keepOpen can drop it when the operator keeps the window open.
    m_waiting = connect(&CounterWork::instance(), &CounterWork::idle, this, &CloseGuard::closeNow);
}

void CloseGuard::keepOpen() {
    disconnect(m_waiting);
    m_navigator.closeDialog(m_dialog);
}

void CloseGuard::closeNow() {
    // Drops the idle connection and the dialog before closing, so neither outlives the step.
    keepOpen();
    m_closingNow = true;
    // close() re-enters allowsClose, which returns true while the flag is set; the flag is cleared
    // afterwards.
    m_window.close();
    m_closingNow = false;
}

} // namespace shell
