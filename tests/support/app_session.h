#pragma once

#include "platform/connectivity/fake_connectivity.h"
#include "platform/files/fake_file_system.h"
#include "support/temp_folder.h"
#include "tools/backend/backend_server.h"

namespace testsupport {

// What an application test needs around it: the backend stand-in on a free loopback port (the
// application's backend and postal-code service addresses point at it) and a fresh session store
// box in a private folder, on a disk the test can fill; the network as the test reports it
// (online until told otherwise). One per test.
class AppSession final {
public:
    AppSession();
    ~AppSession();
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    standin::BackendServer& backend() { return m_backend; }
    FakeConnectivity& connectivity() { return *m_connectivity; }
    FakeFileSystem& disk() { return *m_disk; }
    // The requests received so far whose raw path and query start with `prefix`.
    std::vector<standin::LoggedRequest> requestsTo(const std::string& prefix) const;
    // Opens a cashier on the stand-in, starting with `startAmount`, as if it had been opened at
    // 08:00 on 17 May 2024; returns its id. The sales page then finds one open.
    long long openCashier(const std::string& startAmount = "150.00");

private:
    TempFolder m_folder;
    standin::BackendServer m_backend;
    std::shared_ptr<FakeConnectivity> m_connectivity = std::make_shared<FakeConnectivity>();
    std::shared_ptr<FakeFileSystem> m_disk = std::make_shared<FakeFileSystem>();
};

} // namespace testsupport
