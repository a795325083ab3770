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

namespace sales {
class SalesPage;
}

namespace testsupport {

// A screen test's surroundings: the window with its navigator, signed in as the stand-in's
// operator on company 2 ("MG") against the backend stand-in, with the manual scheduler, a clock
// fixed at 17 May 2024 14:30, the scripted date picker and a private folder for fiscal files. Widgets are
// found by object name among those showing (a closed dialog lingers until the event loop deletes it).
class ScreenFixture : public ::testing::Test {
protected:
    static inline const QDate kToday{2024, 5, 17};

    ScreenFixture();
    ~ScreenFixture() override;

    template <class T> T* find(const QString& name) const {
        for (T* widget : window.findChildren<T*>(name))
            if (widget->isVisible())
                return widget;
        return nullptr;
    }
    void click(const QString& name);
    QString topName() const;
    bool waitForTop(const QString& name);
    // "title/message" of the message dialog showing, or "".
    QString messageText() const;

    // Makes company `companyId` the session's, with `changes` over the stand-in's record.
    void useCompany(qint64 companyId, const Json& changes = Json::object());
    // Opens a cashier on the stand-in, starting with `startAmount`, and stores it as this
    // workstation's; returns its id.
    qint64 openCashier(const std::string& startAmount = "150.00");
    // Adds a sale of cashier `cashierId` to the stand-in, created at `createdAt` (the backend's
    // text form), from a posted body with `changes` applied to the built sale; returns its id.
    qint64 addSale(qint64 cashierId, const std::string& createdAt, const Json& changes = Json::object());
    // The sales page showing, once it has heard whether a cashier is open and has its cards;
    // null (and a failure) when none comes.
    sales::SalesPage* shownSalesPage();
    // Requests to the stand-in with this method whose path and query start with `prefix`.
    std::vector<standin::LoggedRequest> requests(const std::string& method, const std::string& prefix) const;

    TempFolder appData;
    AppSession session;
    ManualScheduler scheduler;
    FixedClock clock{QDateTime(kToday, QTime(14, 30))};
    ScriptedDatePicker datePicker;
    shell::QuorvelPDV window;
};

} // namespace testsupport
