#include "tools/backend/backend_server.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>
#include <stdexcept>

namespace standin {
namespace {

// Compares header names without case. Chars go through unsigned char before std::tolower, which
// accepts only values an unsigned char can hold, or EOF.
bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Compact output with no ASCII escaping; invalid UTF-8 in a string is replaced instead of making
// dump throw.
std::string jsonText(const Json& body) {
    return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace

// Returns the first matching header, so the empty result cannot tell an absent header from an
// empty one; hasHeader does that.
std::string LoggedRequest::header(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (sameName(key, name))
            return value;
    return {};
}

bool LoggedRequest::hasHeader(const std::string& name) const {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& each) { return sameName(each.first, name); });
}

// The feed route is added before the ".*" handlers. cpp-httplib tries handlers in the order they
// were registered, so otherwise the catch-all would take the feed path.
BackendServer::BackendServer(BackendData data) : m_data(std::move(data)) {
    addSessionRoutes(m_router);
    addSalesRoutes(m_router);
    addCashierRoutes(m_router);
    addCatalogueRoutes(m_router);
    addCustomerRoutes(m_router);
    addScheduleRoutes(m_router);
    addPostalCodeRoutes(m_router);
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        handle(request, response);
    };
    // The update server's feed, so that an application pointed here finds no newer version
    // instead of failing to reach the real server.
    m_server.Get(kUpdateFeedPath, [this](const httplib::Request& request, httplib::Response& response) {
        // Feed requests are logged but bypass holds, overrides and the router.
        record(request);
        response.set_content(kUpdateFeed, "application/xml");
    });
    m_server.Get(".*", handler);
    m_server.Post(".*", handler);
    m_server.Put(".*", handler);
    m_server.Delete(".*", handler);
    // One request per connection: stopping never waits for idle keep-alive connections.
    m_server.set_keep_alive_max_count(1);
}

BackendServer::~BackendServer() {
    stop();
}

int BackendServer::start(int port) {
    const char* host = "127.0.0.1";
    // bind_to_any_port reports the port it chose, while bind_to_port only reports success. A
    // failed bind therefore becomes -1, and either kind of failure ends in the throw.
    m_port = port == 0 ? m_server.bind_to_any_port(host) : (m_server.bind_to_port(host, port) ? port : -1);
    if (m_port <= 0)
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    m_thread = std::thread([this] {
        m_server.listen_after_bind();
        // Set whenever listening returns, so the wait below also ends when listening fails instead
        // of looping forever.
        m_listenEnded = true;
    });
    // The server only takes a stop once it listens: a stop that came earlier would be lost and
    // the listening thread would then never end.
    while (!m_server.is_running() && !m_listenEnded)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return m_port;
}

// m_stopping is set under m_logMutex so a waiter cannot check its predicate between the flag
// change and the notify and then sleep through it. The notify ends held requests, override delays
// and drip pauses before the server is stopped and its thread joined. A second call finds the
// thread no longer joinable.
void BackendServer::stop() {
    {
        const std::lock_guard lock(m_logMutex);
        m_stopping = true;
    }
    m_stopped.notify_all();
    m_server.stop();
    if (m_thread.joinable())
        m_thread.join();
}

void BackendServer::overrideRoute(const std::string& method, const std::string& path, RouteOverride answer) {
    const std::lock_guard lock(m_logMutex);
    // Keyed by method and path without the query; a later call for the same pair replaces the
    // earlier answer.
    m_overrides[{method, path}] = std::move(answer);
}

void BackendServer::clearOverrides() {
    const std::lock_guard lock(m_logMutex);
    m_overrides.clear();
}

void BackendServer::hold(const std::string& target) {
    const std::lock_guard lock(m_logMutex);
    m_held.insert(target);
}

void BackendServer::release(const std::string& target) {
    {
        const std::lock_guard lock(m_logMutex);
        m_held.erase(target);
    }
    m_stopped.notify_all();
}

void BackendServer::waitWhileHeld(const std::string& target) {
    std::unique_lock lock(m_logMutex);
    // Returns at once when the target is not held; otherwise it blocks this server thread until
    // release() or stop().
    m_stopped.wait(lock, [&] { return m_stopping || m_held.count(target) == 0; });
}

std::vector<LoggedRequest> BackendServer::requests() const {
    const std::lock_guard lock(m_logMutex);
    return m_log;
}

void BackendServer::clearRequests() {
    const std::lock_guard lock(m_logMutex);
    m_log.clear();
}

void BackendServer::record(const httplib::Request& request) {
    LoggedRequest logged{request.method, request.target, {}, request.body};
    for (const auto& header : request.headers)
        logged.headers.push_back(header);
    const std::lock_guard lock(m_logMutex);
    m_log.push_back(std::move(logged));
}

void BackendServer::handle(const httplib::Request& request, httplib::Response& response) {
    // Logging comes before the hold so that tests can see a held request has arrived.
    record(request);
    waitWhileHeld(request.target);
    if (!answerOverride(request, response)) {
        const Reply reply = dispatch(request);
        response.status = reply.status;
        response.set_content(jsonText(reply.body), "application/json; charset=utf-8");
    }
    // A dripped answer is written by the content provider, not into response.body, so its bytes
    // add nothing here.
    m_answeredBytes += response.body.size();
}

bool BackendServer::answerOverride(const httplib::Request& request, httplib::Response& response) {
    std::unique_lock lock(m_logMutex);
    const auto found = m_overrides.find({request.method, request.path});
    if (found == m_overrides.end())
        return false;
    // Copied so the answer stays intact while the lock is dropped during the delay, even if
    // clearOverrides runs meanwhile.
    const RouteOverride answer = found->second;
    // A zero delay returns at once. A stop cuts a longer delay short, and the canned answer is
    // still set.
    m_stopped.wait_for(lock, answer.delay, [this] { return m_stopping; });
    response.status = answer.status;
    if (answer.dripEvery.count() > 0) {
        drip(answer, response);
        return true;
    }
    response.body = answer.body;
    if (!answer.contentType.empty())
        response.set_header("Content-Type", answer.contentType);
    return true;
}

void BackendServer::drip(const RouteOverride& answer, httplib::Response& response) {
    // The count sits behind a shared pointer because the provider is called many times and its
    // by-value captures cannot change between calls.
    auto sent = std::make_shared<std::size_t>(0);
    response.set_chunked_content_provider(
        "application/octet-stream", [this, answer, sent](std::size_t, httplib::DataSink& sink) {
            if (*sent == answer.body.size()) {
                sink.done();
                return true;
            }
            {
                std::unique_lock lock(m_logMutex);
                // Returning false ends the response when the server stops during a pause.
                if (m_stopped.wait_for(lock, answer.dripEvery, [this] { return m_stopping; }))
                    return false;
            }
            // Writes one byte per call; a failed write means the client went away.
            if (!sink.write(answer.body.data() + *sent, 1))
                return false;
            ++*sent;
            return true;
        });
}

Reply BackendServer::dispatch(const httplib::Request& request) {
    const Router::Match match = m_router.match(request.method, request.path);
    if (!match.handler)
        return Reply::failure(match.pathKnown ? 405 : 404, "messages", "Rota não encontrada");
    Call call{match.captures, request.params, nullptr, nullptr};
    if (!request.body.empty()) {
        // Parsed with exceptions off, so bad JSON yields a discarded value and a 400. An empty
        // body leaves call.body null.
        call.body = Json::parse(request.body, nullptr, false);
        if (call.body.is_discarded())
            return Reply::failure(400, "messages", "Corpo JSON inválido");
    }
    // Taken after parsing, so only the session check and the handler run under the data lock, one
    // request at a time.
    const std::lock_guard lock(m_dataMutex);
    if (match.access == Router::Access::Session) {
        // The whole Authorization value is the session key, with nothing stripped; a missing
        // header looks up the empty string.
        const auto session = m_data.sessions.find(request.get_header_value("Authorization"));
        if (session == m_data.sessions.end())
            return Reply::failure(401, "messages", "Sessão inválida ou expirada");
        call.session = &session->second;
    }
    try {
        return (*match.handler)(m_data, call);
    } catch (const std::exception&) {
        return Reply::failure(422, "messages", "Dados inválidos");
    }
}

} // namespace standin
