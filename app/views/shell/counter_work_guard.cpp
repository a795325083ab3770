/*
 * Holds one step, closing the window or signing out, behind CounterWork. allowsStep lets the step
 * through when nothing is busy or when the guard is taking it itself. Otherwise it puts the step
 * off under a ConfirmationDialog worded by a Words set. While the step waits, CounterWork::idle
 * takes it, unless the navigator's operatorAsked was seen since the put-off, in which case the
 * wait is only called off. The guard filters the navigator's key presses for Escape and shows its
 * dialog again when the navigator removes it mid-wait.
 */
#include "app/views/shell/counter_work_guard.h"

#include "app/navigator.h"
#include "app/widgets/confirmation_dialog.h"
#include "core/controllers/counter_work.h"

#include <QKeyEvent>
#include <QPointer>

namespace shell {
namespace {

const QString kTitle = QStringLiteral("Aguarde");
const QString kSaleLeftHalfDone =
    QStringLiteral("uma venda com registro não confirmado, sem cupom fiscal ou sem impressão");

// What taking the step now may leave behind, as the dialog says it after "pode deixar": the work
// of a sale may leave the sale half done; any other (an opening or a closing of the cashier, a
// cancellation) leaves only itself without the backend's confirmation.
QString leftBehind(const QString& work) {
    // A sale's work yields the long phrase. Any other work gets the suffix: "o fechamento do
    // caixa" becomes "o fechamento do caixa sem confirmação".
    return sale_work::includes(work) ? kSaleLeftHalfDone : work + QStringLiteral(" sem confirmação");
}

} // namespace

// Both "%1" placeholders are filled in showDialog, the second with leftBehind().
CounterWorkGuard::Words CounterWorkGuard::closeWords() {
    return {QStringLiteral("closeWhileBusyDialog"),
            QStringLiteral("A janela será fechada assim que terminar %1."),
            QStringLiteral("Fechar agora pode deixar %1."),
            QStringLiteral("Não fechar"),
            QStringLiteral("keepWindowOpenButton"),
            QStringLiteral("Fechar agora"),
            QStringLiteral("closeNowButton")};
}

CounterWorkGuard::Words CounterWorkGuard::signOutWords() {
    return {QStringLiteral("signOutWhileBusyDialog"),
            QStringLiteral("A sessão será encerrada assim que terminar %1."),
            QStringLiteral("Sair agora pode deixar %1."),
            QStringLiteral("Não sair"),
            QStringLiteral("keepSignedInButton"),
            QStringLiteral("Sair agora"),
            QStringLiteral("signOutNowButton")};
}

CounterWorkGuard::CounterWorkGuard(Words words, std::function<void()> step, routes::Navigator& navigator,
                                   QObject* parent)
    : QObject(parent), m_words(std::move(words)), m_step(std::move(step)), m_navigator(navigator) {
    // Connected for the guard's whole life; workEnded ignores it unless a step waits.
    connect(&CounterWork::instance(), &CounterWork::idle, this, &CounterWorkGuard::workEnded);
    // Set by every operatorAsked, but putOff clears it, so only questions after the put-off count.
    connect(&navigator, &routes::Navigator::operatorAsked, this, [this] { m_operatorAsked = true; });
    // The filter watches the navigator widget itself, where eventFilter looks for Escape.
    navigator.installEventFilter(this);
}

bool CounterWorkGuard::allowsStep() {
    if (m_steppingNow || !CounterWork::instance().busy())
        return true;
    // While a step already waits, a repeated request shows no second dialog.
    if (!m_waiting)
        putOff();
    return false;
}

void CounterWorkGuard::request() {
    if (allowsStep())
        m_step();
}

void CounterWorkGuard::putOff() {
    m_waiting = true;
    m_operatorAsked = false;
    showDialog();
}

void CounterWorkGuard::showDialog() {
    // Read each time the dialog is built, so a dialog shown again names the work under way at that
    // moment.
    const QString work = CounterWork::instance().current();
    auto* dialog = new widgets::ConfirmationDialog(
        {.objectName = m_words.objectName,
         .title = kTitle,
         .question = m_words.takenWhenDone.arg(work) + QLatin1Char('\n') + m_words.risk.arg(leftBehind(work)),
         .dismissLabel = m_words.keepLabel,
         .dismissName = m_words.keepName,
         .confirmLabel = m_words.nowLabel,
         .confirmName = m_words.nowName});
    connect(dialog, &widgets::ConfirmationDialog::closeRequested, this, &CounterWorkGuard::callOff);
    connect(dialog, &widgets::ConfirmationDialog::confirmed, this, &CounterWorkGuard::stepNow);
    m_dialogWidget = dialog;
    // The callback runs dialogLeft when the navigator lets the dialog go. The QPointer makes it do
    // nothing once the guard is destroyed.
    m_dialog = m_navigator.showDialog(dialog, false, [guard = QPointer(this)] {
        if (guard)
            guard->dialogLeft();
    });
}

void CounterWorkGuard::dialogLeft() {
    // Both are cleared so callOff closes no stale id and Escape no longer matches a widget that is
    // gone.
    m_dialog = 0;
    m_dialogWidget = nullptr;
    if (!m_waiting)
        return;
    // Taken away with every other dialog (a new home page after a sale) while the step still
    // waits: it comes back over the new page once that is in place.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Checked again when the queued call runs, since by then the step may have been called
            // off or the dialog shown again.
            if (m_waiting && !m_dialog)
                showDialog();
        },
        Qt::QueuedConnection);
}

void CounterWorkGuard::workEnded() {
    if (!m_waiting)
        return;
    // After something for the operator to read or answer, the step is only called off and the
    // window stays on that outcome.
    if (m_operatorAsked)
        callOff();
    else
        stepNow();
}

void CounterWorkGuard::callOff() {
    // Cleared before closing the dialog, so the dialogLeft this triggers does not schedule the
    // dialog again.
    m_waiting = false;
    // std::exchange zeroes the id before closing; 0 means no dialog is shown and nothing is
    // closed.
    if (const routes::Navigation::DialogId shown = std::exchange(m_dialog, 0))
        m_navigator.closeDialog(shown);
}

void CounterWorkGuard::stepNow() {
    callOff();
    // If the step re-enters allowsStep, for example a window close passing through the guard, the
    // flag lets it through; it is reset afterwards.
    m_steppingNow = true;
    m_step();
    m_steppingNow = false;
}

bool CounterWorkGuard::eventFilter(QObject* watched, QEvent* event) {
    // Only Escape, and only while this guard's dialog is the navigator's top widget. The key press
    // is consumed so nothing else handles it.
    if (watched == &m_navigator && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && m_dialogWidget &&
        m_navigator.topWidget() == m_dialogWidget) {
        callOff();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace shell
