/*
 * Stores routes in registration order and resolves a request to the first route whose pattern
 * matches the whole path and whose method matches. The reply helpers build the JSON body shapes
 * that handlers return.
 */
#include "tools/backend/router.h"

namespace standin {

std::string Call::param(const std::string& key) const {
    const auto found = query.find(key);
    return found == query.end() ? std::string() : found->second;
}

Reply Reply::content(int status, Json content) {
    Json body = Json::object();
    // Wraps the payload as {"content": payload}.
    body["content"] = std::move(content);
    return {status, std::move(body)};
}

Reply Reply::failure(int status, const std::string& key, const std::string& message) {
    Json body = Json::object();
    body[key] = message;
    return {status, std::move(body)};
}

void Router::add(const std::string& method, const std::string& pattern, Handler handler, Access access) {
    m_routes.push_back({method, std::regex(pattern), std::move(handler), access});
}

Router::Match Router::match(const std::string& method, const std::string& path) const {
    Match result;
    for (const Route& route : m_routes) {
        std::smatch groups;
        // regex_match needs the whole path to match, not just a prefix.
        if (!std::regex_match(path, groups, route.pattern))
            continue;
        // A path match under another method sets pathKnown, but scanning continues because a later
        // route may accept this method.
        if (route.method != method) {
            result.pathKnown = true;
            continue;
        }
        // Points into m_routes, so the pointer stays valid only while no route is added.
        result.handler = &route.handler;
        result.access = route.access;
        for (std::size_t i = 1; i < groups.size(); ++i)
            result.captures.push_back(groups[i].str());
        return result;
    }
    // With no match the handler stays null, and pathKnown tells whether the path exists under some
    // method.
    return result;
}

} // namespace standin
