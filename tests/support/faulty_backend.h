#pragma once

#include "support/lossy_proxy.h"
#include "tools/backend/backend_server.h"

#include <QString>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// One way the backend fails a request: `answer` in place of its own, or, without one, the
// connection dropped as soon as the request has arrived. `reason` is what the operator reads of
// it, as a regular expression.
struct BackendFault {
    QString name; // for traces and the names of screenshots
    std::optional<standin::RouteOverride> answer;
    QString reason;
    bool explained = false; // the backend said why in its own words
};

// The faults a failure message is tested against, in this order: 500 with the backend's own
// `message` in its member `member` ("messages", "message" or "error"), 500 with the error page of
// a web server, and a dropped connection.
std::vector<BackendFault> backendFaults(const std::string& member, const QString& message);

// Whether `shown` is, whole, what `pattern` (a fault's reason, or a text around one) says; when it
// is not, the failure names what was shown.
::testing::AssertionResult matchesWhole(const QString& shown, const QString& pattern);

// The backend stand-in behind a loopback proxy that the application uses for its lifetime, so that
// a test can make one request fail at a time, its connection dropped or its answer replaced. Lives
// on the test's thread, with its event loop.
class FaultyBackend final {
public:
    explicit FaultyBackend(standin::BackendServer& backend);
    // Gives the application the backend address it had.
    ~FaultyBackend();
    FaultyBackend(const FaultyBackend&) = delete;
    FaultyBackend& operator=(const FaultyBackend&) = delete;

    // Fails every `method` request on `path` (the target without its query) with `fault` until
    // mend().
    void fail(const std::string& method, const std::string& path, const BackendFault& fault);
    // The stand-in answers every request again.
    void mend();

private:
    standin::BackendServer& m_backend;
    LossyProxy m_proxy;
    QString m_previousUrl;
};

} // namespace testsupport
