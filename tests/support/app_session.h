#pragma once

#include "support/temp_folder.h"
#include "tools/backend/backend_server.h"

namespace testsupport {

// What an application test needs around it: the backend stand-in on a free loopback port
// (the application's backend address points at it) and a fresh session store box in a
// private folder. One per test.
class AppSession final {
public:
    AppSession();
    ~AppSession();
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    standin::BackendServer& backend() { return m_backend; }
    // The requests received so far whose raw path and query start with `prefix`.
    std::vector<standin::LoggedRequest> requestsTo(const std::string& prefix) const;

private:
    TempFolder m_folder;
    standin::BackendServer m_backend;
};

} // namespace testsupport
