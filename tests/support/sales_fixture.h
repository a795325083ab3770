#pragma once

#include "core/records/company.h"
#include "core/records/sale.h"
#include "platform/files/fake_file_system.h"
#include "support/fixed_clock.h"
#include "support/manual_scheduler.h"
#include "support/recording_navigation.h"
#include "support/temp_folder.h"
#include "tools/backend/backend_server.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace testsupport {

// The application's surroundings for the sales controller: the backend stand-in on loopback
// with a session and an open cashier, the session store holding the company on a disk the test
// can fill, a private application-data folder, recording navigation and printer, a manual
// scheduler and a fixed clock.
class SalesFixture : public ::testing::Test {
protected:
    SalesFixture();
    ~SalesFixture() override;
    void TearDown() override;

    // Runs the event loop until no request to the backend is under way and every answer has been
    // handled: whatever the work started so far does has been done (the manual scheduler's timers
    // aside). Fails the test when a request never ends.
    void settle();

    // Companies of the stand-in: 1 is in "SP" with SAT settings, 2 in "MG".
    void useCompany(qint64 companyId, const Json& changes = Json::object());
    // Posts a sale of the shampoo (product 1), a haircut and the conditioner through the
    // backend client; returns its id.
    qint64 postSale();
    Sale fetchSale(qint64 saleId);
    std::string requestBody(const std::string& method, const std::string& pathStart) const;
    int requestCount(const std::string& method, const std::string& pathStart) const;
    std::string appDataFile(const std::string& name) const;
    bool appDataFileExists(const std::string& name) const;

    static const Json& saleItems();
    static const Json& salePayments();

    TempFolder m_folder;
    std::shared_ptr<FakeFileSystem> m_disk = std::make_shared<FakeFileSystem>();
    // One stand-in for the whole executable: stopping one waits for the client's idle
    // connections to time out.
    standin::BackendServer& m_backend;
    RecordingNavigation m_navigation;
    ManualScheduler m_scheduler;
    FixedClock m_clock{QDateTime(QDate(2026, 12, 14), QTime(10, 30), Qt::UTC)};
    QList<Sale> m_printed;
    qint64 m_cashierId = 0;
};

} // namespace testsupport
