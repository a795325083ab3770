/*
 * Keeps the window's stack as one vector of entries: a page has no barrier and id 0, and a dialog
 * sits inside its own click barrier with an id counted from 1. Every change to the stack is
 * followed by relayout for geometry, refreshVisibility for what shows, and stackChanged. Dialogs
 * marked as outcomes to read stay at the top, and ordinary dialogs are slotted in beneath them.
 * Snackbars wait in a queue and each one is ended by the scheduler. The blocking wait is a barrier
 * outside the stack that is raised over everything.
 */
#include "app/navigator.h"

#include "app/widgets/click_barrier.h"
#include "app/widgets/confirmation_dialog.h"
#include "app/widgets/message_dialog.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/success_dialog.h"
#include "app/widgets/wait_dialog.h"
#include "core/runtime/scheduler.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

namespace routes {

// The snackbar is a hidden child label; relayout places it only while it shows.
Navigator::Navigator(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("navigator"));
    setFocusPolicy(Qt::StrongFocus);
    m_snackbar = widgets::plainLabel(QString(), this);
    m_snackbar->setObjectName(QStringLiteral("snackbar"));
    m_snackbar->setWordWrap(true);
    m_snackbar->setStyleSheet(QStringLiteral(
        "#snackbar { background-color: #323232; color: white; padding: 14px 16px; font-size: 14px; }"));
    m_snackbar->hide();
}

Navigator::~Navigator() {
    // Dialog callbacks may reach back into the navigator; drop them before the widgets go.
    for (Entry& entry : m_entries)
        entry.onClosed = nullptr;
}

// dynamic_cast to a reference throws std::bad_cast if the installed navigation is not a Navigator.
Navigator& Navigator::instance() {
    return dynamic_cast<Navigator&>(Navigation::instance());
}

void Navigator::setHomeFactory(HomeFactory factory) {
    m_homeFactory = std::move(factory);
}

void Navigator::push(QWidget* page) {
    insertPage(m_entries.size(), page);
}

// Reparenting makes the navigator own the page. A null barrier is what marks the entry as a page,
// and relayout runs before refreshVisibility so the page has its geometry before it is shown.
void Navigator::insertPage(std::size_t index, QWidget* page) {
    page->setParent(this);
    m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(index), Entry{page, nullptr, 0, {}});
    pageChanged();
    relayout();
    refreshVisibility();
    emit stackChanged();
}

// Removes whatever entry is on top, page or dialog, then pushes.
void Navigator::replace(QWidget* page) {
    if (!m_entries.empty())
        removeAt(m_entries.size() - 1);
    push(page);
}

// Walks from the top down and drops every entry that is not an outcome to read. The size check
// covers onClosed callbacks that remove other entries during the walk. The new page then goes to
// index 0, under what was kept: [page A, dialog B, outcome C] becomes [C] and then [new, C].
void Navigator::replaceAll(QWidget* page) {
    for (std::size_t i = m_entries.size(); i-- > 0;)
        if (i < m_entries.size() && !m_entries[i].outcomeToRead)
            removeAt(i);
    insertPage(0, page);
}

Navigation::DialogId Navigator::showDialog(QWidget* dialog, bool closesOnOutsideClick, Closed onClosed) {
    return addDialog(dialog, closesOnOutsideClick, std::move(onClosed), DialogKind::Ordinary);
}

// Ids only grow, so a stale id never matches a newer dialog. The barrier's click closes only when
// asked to, and closeDialog ignores an id that is already gone. The dialog is a child of its
// barrier, so deleting the barrier deletes the dialog. The event filter lets eventFilter re-place
// the dialog when its layout changes. Focus goes to the dialog only if it lands on top, so an
// outcome being read keeps the keyboard.
Navigation::DialogId Navigator::addDialog(QWidget* dialog, bool closesOnOutsideClick, Closed onClosed,
                                          DialogKind kind) {
    const DialogId id = m_nextId++;
    auto* barrier =
        new widgets::ClickBarrier(QStringLiteral("dialogBarrier"), this, [this, id, closesOnOutsideClick] {
            if (closesOnOutsideClick)
                closeDialog(id);
        });
    dialog->setParent(barrier);
    // Clicks on the dialog's own background must not reach the barrier beneath it.
    dialog->setAttribute(Qt::WA_NoMousePropagation);
    dialog->installEventFilter(this);
    // A click beside the dialog leaves the keyboard focus in it.
    barrier->setFocusPolicy(Qt::ClickFocus);
    barrier->setFocusProxy(dialog);
    const bool outcomeToRead = kind == DialogKind::OutcomeToRead;
    // A dialog that a page opens once its answer comes (a cashier found closed) may come after an
    // outcome to read: the operator reads that outcome first.
    const auto at = outcomeToRead ? m_entries.end() : underOutcomesToRead();
    const bool onTop = at == m_entries.end();
    m_entries.insert(at, Entry{dialog, barrier, id, std::move(onClosed), outcomeToRead});
    relayout();
    refreshVisibility();
    if (onTop)
        dialog->setFocus();
    emit stackChanged();
    return id;
}

// Steps back over the run of outcome-to-read entries at the top. For [page, outcome, dialog,
// outcome, outcome] it returns index 3; it returns end() when the top is not an outcome. The
// iterator is used at once, before the vector changes.
std::vector<Navigator::Entry>::iterator Navigator::underOutcomesToRead() {
    auto at = m_entries.end();
    while (at != m_entries.begin() && std::prev(at)->outcomeToRead)
        --at;
    return at;
}

// The lowest page is the first entry without a barrier. Everything above it goes, outcomes to read
// included, and nothing happens when the stack has no page.
void Navigator::popToFirst() {
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (!m_entries[i].barrier) {
            removeFrom(i + 1);
            return;
        }
    }
}

void Navigator::showMessage(const QString& title, const QString& message, const QString& button) {
    showFailure(title, message, QString(), button);
}

// A reason is set only when it is non-empty, so showMessage shows none.
void Navigator::showFailure(const QString& title, const QString& message, const QString& reason,
                            const QString& button) {
    auto* dialog = new widgets::MessageDialog(title, message, button);
    if (!reason.isEmpty())
        dialog->setReason(reason);
    showMessageDialog(dialog, DialogKind::Ordinary);
}

void Navigator::showFailureToRead(const QString& title, const QString& message, const QString& detail,
                                  const QString& reason, const QString& button) {
    auto* dialog = new widgets::MessageDialog(title, message, button);
    dialog->setDetail(detail);
    if (!reason.isEmpty())
        dialog->setReason(reason);
    showMessageDialog(dialog, DialogKind::OutcomeToRead);
}

// Only an ordinary message closes on a click beside it; an outcome to read waits for its button.
// operatorAsked is emitted after the dialog is already in the stack.
Navigation::DialogId Navigator::showMessageDialog(widgets::MessageDialog* dialog, DialogKind kind) {
    const DialogId id = addClosable(dialog, kind == DialogKind::Ordinary, {}, kind);
    emit operatorAsked();
    return id;
}

// Nothing closes it but closeDialog with the returned id or another removal: the outside click is
// off, closeRequested is not watched, and no operatorAsked is emitted.
Navigation::DialogId Navigator::showSuccess(const QString& text) {
    return showDialog(new widgets::SuccessDialog(text), false);
}

Navigation::DialogId Navigator::showSuccessWithActions(const QString& text,
                                                       std::vector<DialogAction> actions) {
    return showSuccessDialog(new widgets::SuccessDialog(text), std::move(actions), DialogKind::Ordinary);
}

// Each button runs its action and nothing else. The dialog stays open unless the action closes it,
// because the barrier click is off here.
Navigation::DialogId Navigator::showSuccessDialog(widgets::SuccessDialog* dialog,
                                                  std::vector<DialogAction> actions, DialogKind kind) {
    for (DialogAction& action : actions)
        connect(dialog->addAction(action.label, action.objectName, action.primary), &QPushButton::clicked,
                this, std::move(action.run));
    const DialogId id = addDialog(dialog, false, {}, kind);
    emit operatorAsked();
    return id;
}

Navigation::DialogId Navigator::showOutcomeToRead(const QString& text, const QString& detail,
                                                  std::vector<DialogAction> actions) {
    auto* dialog = new widgets::SuccessDialog(text);
    dialog->setDetail(detail);
    return showSuccessDialog(dialog, std::move(actions), DialogKind::OutcomeToRead);
}

// A click beside the question closes it without running either action. Both answers close the
// dialog first and then run, so the action sees the stack without the question and anything it
// opens lands on top. closeDialog only schedules the deletion, so the emitting dialog still exists
// while the action runs.
void Navigator::askToConfirm(const QString& title, const QString& question, DialogAction dismiss,
                             DialogAction confirm) {
    auto* dialog = new widgets::ConfirmationDialog({.objectName = QStringLiteral("questionDialog"),
                                                    .title = title,
                                                    .question = question,
                                                    .questionPixelSize = 16,
                                                    .dismissLabel = dismiss.label,
                                                    .dismissName = dismiss.objectName,
                                                    .confirmLabel = confirm.label,
                                                    .confirmName = confirm.objectName});
    const DialogId id = showDialog(dialog, true);
    const auto answer = [this, id](const std::function<void()>& run) {
        closeDialog(id);
        if (run)
            run();
    };
    connect(dialog, &widgets::ConfirmationDialog::closeRequested, this,
            [answer, run = std::move(dismiss.run)] { answer(run); });
    connect(dialog, &widgets::ConfirmationDialog::confirmed, this,
            [answer, run = std::move(confirm.run)] { answer(run); });
    emit operatorAsked();
}

// Only dialog entries are compared, since pages carry id 0. An unknown or already closed id
// changes nothing, so closing twice is harmless.
void Navigator::closeDialog(DialogId id) {
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].barrier && m_entries[i].id == id) {
            removeAt(i);
            refreshVisibility();
            emit stackChanged();
            return;
        }
    }
}

// Leaves at least one entry, and removes the top entry whether it is a page, a dialog or an
// outcome to read.
void Navigator::back() {
    // A snackbar showing is left to its own time: a step back that only hid it would leave the
    // route it was asked to close (a print that closes the dialogs it came from) open.
    if (m_entries.size() < 2)
        return;
    removeAt(m_entries.size() - 1);
    refreshVisibility();
    emit stackChanged();
}

// Does nothing until setHomeFactory has been called.
void Navigator::replaceAllWithHome(int bodyIndex) {
    if (m_homeFactory)
        replaceAll(m_homeFactory(bodyIndex));
}

void Navigator::showSnackbar(const QString& text) {
    if (snackbarShowing())
        m_waitingSnackbars.push_back(text);
    else
        displaySnackbar(text);
}

void Navigator::showFailureSnackbar(const QString& text) {
    showSnackbar(text);
    emit operatorAsked();
}

// The barrier and the wait dialog are made on the first call and reused. The barrier's empty click
// handler swallows clicks beside the dialog. Since the barrier is outside m_entries,
// refreshVisibility raises it last. repaint paints immediately rather than on the event loop.
void Navigator::showBlockingWait(const QString& text) {
    if (!m_waitBarrier) {
        m_waitBarrier = new widgets::ClickBarrier(QStringLiteral("waitBarrier"), this, [] {});
        m_wait = new widgets::WaitDialog(m_waitBarrier);
    }
    m_wait->setText(text);
    m_waitBarrier->show();
    m_waitBarrier->raise();
    // The layouts would only settle on the event loop, which the call that follows holds up.
    m_wait->ensurePolished();
    m_wait->layout()->activate();
    relayout();
    m_waitBarrier->repaint();
}

// Only hides the barrier; the widgets stay for the next wait.
void Navigator::endBlockingWait() {
    if (m_waitBarrier)
        m_waitBarrier->hide();
}

// May return a dialog, and returns null if the top widget was already deleted elsewhere.
QWidget* Navigator::topWidget() const {
    return m_entries.empty() ? nullptr : m_entries.back().widget.data();
}

// Skips the dialogs above the top-most page.
QWidget* Navigator::currentPage() const {
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
        if (!it->barrier)
            return it->widget;
    return nullptr;
}

// isHidden reflects only the snackbar's own hide, so this stays true even while the navigator
// itself is not on screen.
bool Navigator::snackbarShowing() const {
    return !m_snackbar->isHidden();
}

QString Navigator::snackbarText() const {
    return snackbarShowing() ? m_snackbar->text() : QString();
}

void Navigator::keyPressEvent(QKeyEvent* event) {
    // Escape reaches here from any child that does not use it itself.
    if (event->key() == Qt::Key_Escape) {
        back();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// A LayoutRequest from a watched dialog means its size hint may have changed. The event is still
// passed on.
bool Navigator::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::LayoutRequest)
        relayout();
    return QWidget::eventFilter(watched, event);
}

void Navigator::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

// wasOnTop is taken before the erase. The entry is moved out and erased before anything else, so
// onClosed sees the stack without it and may change it freely. The owner is the barrier for a
// dialog, which carries the dialog with it, or else the page. It is hidden now and deleted later,
// so a widget whose signal led here is still alive. Visibility and stackChanged are left to the
// caller.
void Navigator::removeAt(std::size_t index) {
    const bool wasOnTop = index + 1 == m_entries.size();
    Entry entry = std::move(m_entries[index]);
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
    QWidget* owner = entry.barrier ? entry.barrier : entry.widget.data();
    if (owner) {
        owner->hide();
        owner->deleteLater();
    }
    // The keyboard goes to the dialog beneath, which may have come while the outcome was read.
    if (entry.outcomeToRead && wasOnTop && !m_entries.empty() && m_entries.back().barrier &&
        m_entries.back().widget)
        m_entries.back().widget->setFocus();
    if (!entry.barrier)
        pageChanged();
    if (entry.onClosed)
        entry.onClosed();
}

// Removes from the top down, so each removal is of the top entry and the onClosed callbacks run
// from top to bottom.
void Navigator::removeFrom(std::size_t index) {
    while (m_entries.size() > index)
        removeAt(m_entries.size() - 1);
}

// Pages and barriers fill the navigator and dialogs are centred within them. The word-wrapped
// snackbar takes the full width at the bottom, with its height asked for that width.
void Navigator::relayout() {
    for (Entry& entry : m_entries) {
        if (!entry.widget)
            continue;
        if (!entry.barrier) {
            entry.widget->setGeometry(rect());
            continue;
        }
        entry.barrier->setGeometry(rect());
        placeDialog(*entry.widget);
    }
    if (snackbarShowing()) {
        const int snackbarHeight = m_snackbar->heightForWidth(width());
        m_snackbar->setGeometry(0, height() - snackbarHeight, width(), snackbarHeight);
    }
    if (m_waitBarrier && !m_waitBarrier->isHidden()) {
        m_waitBarrier->setGeometry(rect());
        placeDialog(*m_wait);
    }
}

// The size is the hint, raised to the minimums, capped at the maximum, then capped at 95% of the
// navigator. With a 1000x800 navigator the room is 950x760, so a 700x900 hint becomes 700x760. A
// height-for-width can only raise the height, up to the room: with 700x300 and a height-for-width
// of 420 the dialog gets 420, and with 900 it gets 760.
void Navigator::placeDialog(QWidget& dialog) const {
    QSize size = dialog.sizeHint()
                     .expandedTo(dialog.minimumSizeHint())
                     .expandedTo(dialog.minimumSize())
                     .boundedTo(dialog.maximumSize());
    const QSize room(width() * 95 / 100, height() * 95 / 100);
    size = size.boundedTo(room);
    if (dialog.hasHeightForWidth())
        size.setHeight(qBound(size.height(), dialog.heightForWidth(size.width()), room.height()));
    // The widget keeps to its own minimum and maximum whatever it is given: centre what it took.
    dialog.resize(size);
    dialog.move((width() - dialog.width()) / 2, (height() - dialog.height()) / 2);
}

// With no page at all, firstVisible stays 0 and every entry shows. Raising in stack order puts
// later entries over earlier ones; the snackbar is raised over them all, and the wait over the
// snackbar.
void Navigator::refreshVisibility() {
    // Everything from the top-most page upwards is visible; pages below it are hidden.
    std::size_t firstVisible = 0;
    for (std::size_t i = m_entries.size(); i-- > 0;) {
        if (!m_entries[i].barrier) {
            firstVisible = i;
            break;
        }
    }
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        QWidget* owner = m_entries[i].barrier ? m_entries[i].barrier : m_entries[i].widget.data();
        if (!owner)
            continue;
        owner->setVisible(i >= firstVisible);
        if (i >= firstVisible)
            owner->raise();
    }
    if (snackbarShowing())
        m_snackbar->raise();
    if (m_waitBarrier && !m_waitBarrier->isHidden())
        m_waitBarrier->raise();
}

// relayout comes after show because it places the snackbar only while it shows. Each display
// schedules exactly one endSnackbar.
void Navigator::displaySnackbar(const QString& text) {
    m_snackbar->setText(text);
    m_snackbar->show();
    m_snackbar->raise();
    relayout();
    runtime::Scheduler::instance().after(kSnackbarTime, this, [this] { endSnackbar(); });
}

// Waiting snackbars are shown in the order they were asked for.
void Navigator::endSnackbar() {
    if (m_waitingSnackbars.empty()) {
        m_snackbar->hide();
        return;
    }
    QString next = std::move(m_waitingSnackbars.front());
    m_waitingSnackbars.pop_front();
    displaySnackbar(next);
}

} // namespace routes
