#pragma once

#include "tools/backend/wire_format.h"

#include <httplib.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace standin {

struct BackendData;
struct Session;

// One request as a route handler sees it.
struct Call {
    std::vector<std::string> captures; // path parameters, in order
    httplib::Params query;             // decoded query values
    Json body;                         // the JSON body; null when there is none
    Session* session = nullptr;        // the caller's session; null on public routes

    // The decoded query value of `key`, "" when absent.
    std::string param(const std::string& key) const;
    long long id(std::size_t capture = 0) const { return std::stoll(captures.at(capture)); }
};

// What a handler answers: a status and a JSON body (sent as UTF-8 JSON).
struct Reply {
    int status = 200;
    Json body = Json::object();

    static Reply content(int status, Json content);
    // {"<key>": message}; the backend uses "messages", "message" or "error" by operation.
    static Reply failure(int status, const std::string& key, const std::string& message);
};

using Handler = std::function<Reply(BackendData&, Call&)>;

// Routes by method and path pattern. Path parameters are numeric segments captured by "(\\d+)".
class Router {
public:
    enum class Access { Session, Public };

    void add(const std::string& method, const std::string& pattern, Handler handler,
             Access access = Access::Session);

    struct Match {
        const Handler* handler = nullptr;
        Access access = Access::Session;
        std::vector<std::string> captures;
        bool pathKnown = false; // the path exists under another method
    };
    Match match(const std::string& method, const std::string& path) const;

private:
    struct Route {
        std::string method;
        std::regex pattern;
        Handler handler;
        Access access;
    };
    std::vector<Route> m_routes;
};

// The route families; each adds its operations to the router.
void addSessionRoutes(Router& router);
void addSalesRoutes(Router& router);
void addCashierRoutes(Router& router);
void addCatalogueRoutes(Router& router);
void addCustomerRoutes(Router& router);
void addScheduleRoutes(Router& router);
void addPostalCodeRoutes(Router& router);

} // namespace standin
