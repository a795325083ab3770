#pragma once

#include "app/views/shell/quorvel_pdv.h"
#include "support/app_session.h"
#include "support/fixed_clock.h"
#include "support/manual_scheduler.h"
#include "support/scripted_picker.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QString>

#include <chrono>
#include <string>
#include <vector>

namespace sales {
class SalesPage;
}

namespace testsupport {

// The application's window on its login page, shown offscreen at the size it opens with,
// over the backend stand-in with a fresh session store: the manual scheduler, a clock fixed at
// `now`, the scripted date picker and a private folder for fiscal files. Nobody is signed in.
// Widgets are found by object name among those showing (a closed dialog lingers until the
// event loop deletes it). At the end the stand-in stops, and what the test left under way ends in
// its window.
class WindowFixture : public ::testing::Test {
protected:
    explicit WindowFixture(const QDateTime& now);
    ~WindowFixture() override;

    template <class T> T* find(const QString& name) const {
        for (T* widget : window.findChildren<T*>(name))
            if (widget->isVisible())
                return widget;
        return nullptr;
    }
    void click(const QString& name);
    // Clicks the widget of that name showing, button or not.
    void tap(const QString& name);
    QString topName() const;
    // Where `widget` lies in the window, in the window's coordinates.
    QRect rectInWindow(const QWidget& widget) const;
    bool waitForTop(const QString& name);
    // Waits until the snackbar shows a text that begins with `text`. Snackbars show one after another: each
    // one showing before it is let run out its time on the scheduler, which runs whatever else falls due
    // meanwhile (a success dialog's delay, a return home).
    bool waitForSnackbar(const QString& text, std::chrono::milliseconds deadline = std::chrono::seconds(20));
    // Lets what was set off finish: every request answered (but those whose raw path and query are
    // in `heldBack`) and acted on. Fails the test when a request never ends.
    void settle(const std::vector<std::string>& heldBack = {});
    // "title/message" of the message dialog showing, or "".
    QString messageText() const;
    // The reason under the message dialog's text, or "".
    QString messageReason() const;
    // The text of the failure notice of that name showing, or "".
    QString failureText(const QString& noticeName) const;
    // The sales page showing, once it has heard whether a cashier is open and has its cards;
    // null (and a failure) when none comes.
    sales::SalesPage* shownSalesPage();
    // Opens the home page's drawer and takes its entry of object name `entry`.
    void openFromDrawer(const QString& entry);
    // "Sair", and "Sair agora" when work at the counter holds it, once the dialog that says so is
    // saved as `busyShot`; ends on the login page.
    void signOutNow(const QString& busyShot = QStringLiteral("sign_out_while_work_under_way"));
    // Signs in on the login page as a user of the stand-in (its operator unless told), on a company
    // (2 unless told).
    void signIn(const QString& email = QStringLiteral("operador@quorvel.com.br"), qint64 companyId = 2);
    // Requests to the stand-in with this method whose path and query start with `prefix`.
    std::vector<standin::LoggedRequest> requests(const std::string& method, const std::string& prefix) const;

    TempFolder appData;
    AppSession session;
    ManualScheduler scheduler;
    FixedClock clock;
    ScriptedDatePicker datePicker;
    shell::QuorvelPDV window;
};

} // namespace testsupport
