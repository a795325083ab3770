#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <vector>

namespace routes {

// What controllers and services need of the application's navigation: dialogs, snackbars and
// the few page changes that follow an outcome. The window's navigator implements it; tests can
// install a recording one. Everything runs on the UI thread.
class Navigation {
public:
    using DialogId = quint64;

    virtual ~Navigation() = default;

    // A message dialog: centred title, the message below, one button that closes it; a click
    // outside closes it too.
    virtual void showMessage(const QString& title, const QString& message, const QString& button) = 0;
    // The same dialog with, under the message and smaller, why it happened (the backend's
    // message, the network's reason).
    virtual void showFailure(const QString& title, const QString& message, const QString& reason,
                             const QString& button) = 0;
    // A success dialog (green check mark and centred text); a click outside does not close it.
    virtual DialogId showSuccess(const QString& text) = 0;
    // One button of a success dialog: its label, the object name tests find it by, whether it
    // is drawn in the primary colour, and what it does (the dialog stays open unless it closes it).
    struct DialogAction {
        QString label;
        QString objectName;
        bool primary = false;
        std::function<void()> run;
    };
    // A success dialog with a centred row of outlined buttons under the text; a click outside
    // does not close it.
    virtual DialogId showSuccessWithActions(const QString& text, std::vector<DialogAction> actions) = 0;
    // The same for an outcome the operator must read before going on (work answered once the
    // operator had left the page it began on), with `detail` under the text, smaller, saying which
    // work it was: it stays until one of its buttons, or Escape, closes it, over any new page that
    // replaces every other (a sign-in, a new home page).
    virtual DialogId showOutcomeToRead(const QString& text, const QString& detail,
                                       std::vector<DialogAction> actions) {
        return showSuccessWithActions(text + QStringLiteral(" (") + detail + QLatin1Char(')'),
                                      std::move(actions));
    }
    // The failure dialog for a failure the operator must read before going on, told away from the
    // page its work began on as showOutcomeToRead tells a success: `detail` under the message says
    // which work it was, and it stays, over any new page, until its button or Escape closes it.
    virtual void showFailureToRead(const QString& title, const QString& message, const QString& detail,
                                   const QString& reason, const QString& button) {
        showFailure(title, message + QStringLiteral(" (") + detail + QLatin1Char(')'), reason, button);
    }
    // A question the operator answers before work goes on: `title` over `question`, a grey button
    // (`dismiss`) and one in the primary colour (`confirm`). Either button closes it, then runs its
    // action (none when empty); a click beside it, or Escape, closes it running nothing.
    virtual void askToConfirm(const QString& title, const QString& question, DialogAction dismiss,
                              DialogAction confirm) = 0;
    // Closes that dialog if it is still open, whatever lies above it; otherwise does nothing.
    virtual void closeDialog(DialogId id) = 0;
    // Removes the top page or dialog when something lies beneath; a showing snackbar stays until
    // its time is up.
    virtual void back() = 0;
    // Removes every page and dialog and shows a new home page with the given body.
    virtual void replaceAllWithHome(int bodyIndex) = 0;

    // The signed-in session the window is in. Signing out ends it, and what was started under a
    // session that has ended never brings the home page back: only a sign-in leads in.
    using Session = quint64;
    Session session() const { return m_session; }
    void endSession() { m_session = newSession(); }
    // Where work began: the session and the page the operator was on. Work belongs there: a late
    // answer leads away only from the page it began on, never from one the operator went on to.
    struct Place {
        Session session = 0;
        quint64 page = 0;
        bool operator==(const Place&) const = default;
    };
    Place place() const { return {m_session, m_page}; }
    // The operator is shown another page: the window's pages changed, or the home page's body.
    void pageChanged() { ++m_page; }
    // replaceAllWithHome(bodyIndex) when the operator is still where `startedIn` was taken;
    // returns whether it did. For the outcomes that lead home once an operation ends.
    bool returnHome(int bodyIndex, Place startedIn);
    // A short message at the bottom of the window for a few seconds; one asked for while
    // another shows follows it, so every message is read.
    virtual void showSnackbar(const QString& text) = 0;
    // A snackbar that tells a failure the operator must read (a receipt not printed, a fiscal
    // document not issued), shown like any other.
    virtual void showFailureSnackbar(const QString& text) { showSnackbar(text); }
    // What the application waits for while a call holds the UI thread (a call into the SAT
    // device's library), over everything until endBlockingWait(). It is painted before this
    // returns: the window draws nothing more until the call is over.
    virtual void showBlockingWait(const QString& text) = 0;
    virtual void endBlockingWait() = 0;

    // The application's navigation; install() it once the window exists (not owned).
    static Navigation& instance();
    static void install(Navigation* navigation);
    static bool isInstalled();

private:
    // Sessions are numbered across the process, so that one of a window is never taken for one of
    // another window's (a test's window after another's) by what the process remembers of its work.
    static Session newSession();

    Session m_session = newSession();
    quint64 m_page = 0;
};

// The wait of one call that holds the UI thread, shown for as long as the object lives.
class BlockingWait final {
public:
    explicit BlockingWait(const QString& text) { Navigation::instance().showBlockingWait(text); }
    ~BlockingWait() { Navigation::instance().endBlockingWait(); }
    BlockingWait(const BlockingWait&) = delete;
    BlockingWait& operator=(const BlockingWait&) = delete;
};

// Shows the success dialog, waits `delay` on the scheduler, closes that dialog and runs `then`
// (which may be empty). Used by every operation that ends with "success, then move on".
void showSuccessThen(const QString& text, std::chrono::milliseconds delay, std::function<void()> then = {});

} // namespace routes
