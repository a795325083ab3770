#pragma once

#include "tools/backend/backend_data.h"
#include "tools/backend/router.h"

#include <atomic>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace standin {

// One request as it reached the server.
struct LoggedRequest {
    std::string method;
    std::string target; // raw path and query, exactly as sent
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body; // raw bytes

    // The value of a header (names compare without case); "" when absent.
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
};

// A canned answer that replaces a route: used by tests to produce any status, content type or
// body, and a delay (cut short when the server stops) to provoke client time-outs.
struct RouteOverride {
    int status = 200;
    std::string contentType = "application/json"; // no Content-Type header when empty
    std::string body;
    std::chrono::milliseconds delay{0};
    // When set, the body goes out without a length, one byte after each such pause, until it
    // ends, the client leaves or the server stops: a peer that is slow but never silent. It is
    // sent as "application/octet-stream", which the server never compresses (a compressor would
    // hold the bytes back).
    std::chrono::milliseconds dripEvery{0};
};

// The local stand-in of the backend: plain HTTP on 127.0.0.1, every operation of the client,
// stateful over the demo data, plus the postal-code path "/ws/<cep>/json/" and the update
// server's feed, which publishes no release. Private routes need the
// token of a session opened by the sign-in in "Authorization". Thread-safe; requests are served
// on the server's own threads.
class BackendServer final {
public:
    static constexpr const char* kUpdateFeedPath = "/quorvel/PDV/appcast.xml";
    static constexpr const char* kUpdateFeed =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<rss version=\"2.0\"><channel><title>Quorvel PDV</title></channel></rss>\n";

    explicit BackendServer(BackendData data = BackendData::demo());
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // Binds 127.0.0.1:`port` (0 picks a free port), serves on a thread of its own and returns the
    // port. Throws std::runtime_error when the port cannot be bound.
    int start(int port = 0);
    // Stops serving and waits for the server's threads; idempotent.
    void stop();
    int port() const { return m_port; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }

    // Answers `method` on `path` (no query) with `answer` until the overrides are cleared.
    void overrideRoute(const std::string& method, const std::string& path, RouteOverride answer);
    void clearOverrides();

    // Holds back the answer to every request whose raw path and query are exactly `target` (as
    // LoggedRequest::target shows them) until release(target) or stop(); each request is logged
    // when it arrives. Tests use it to make answers arrive in an order of their choosing.
    void hold(const std::string& target);
    void release(const std::string& target);

    std::vector<LoggedRequest> requests() const;
    void clearRequests();
    // The bytes of every answer body sent so far, as the handlers wrote them (before any
    // compression for the client).
    std::size_t answeredBytes() const { return m_answeredBytes; }

    // Runs `action` on the data under the server's lock, for tests that arrange or inspect state.
    template <class Action> auto withData(Action&& action) {
        const std::lock_guard lock(m_dataMutex);
        return action(m_data);
    }

private:
    void record(const httplib::Request& request);
    void handle(const httplib::Request& request, httplib::Response& response);
    bool answerOverride(const httplib::Request& request, httplib::Response& response);
    void drip(const RouteOverride& answer, httplib::Response& response);
    void waitWhileHeld(const std::string& target);
    Reply dispatch(const httplib::Request& request);

    BackendData m_data;
    Router m_router;
    httplib::Server m_server;
    std::thread m_thread;
    std::atomic<bool> m_listenEnded = false;
    std::atomic<std::size_t> m_answeredBytes = 0;
    int m_port = 0;

    mutable std::mutex m_dataMutex;
    mutable std::mutex m_logMutex;
    std::vector<LoggedRequest> m_log;
    std::map<std::pair<std::string, std::string>, RouteOverride> m_overrides;
    std::set<std::string> m_held;
    bool m_stopping = false;
    std::condition_variable m_stopped; // also woken by release()
};

} // namespace standin
