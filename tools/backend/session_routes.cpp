/*
 * Implements sign-in, password help and change, company switching and the user list. A session is
 * a token mapped in BackendData::sessions to a user id and a company id. Sign-in and company
 * switching each create a new token, and later calls find their user and company through
 * call.session.
 */
#include "tools/backend/backend_data.h"
#include "tools/backend/router.h"

#include <algorithm>

namespace standin {
namespace {

// A user as the users list and the sign-in show it, without what only the backend keeps.
Json publicUser(const Json& user) {
    Json shown = user;
    shown.erase("password");
    shown.erase("company_ids");
    return shown;
}

Json* userByEmail(BackendData& data, const std::string& email) {
    for (Json& user : data.users)
        if (user["email"] == email)
            return &user;
    return nullptr;
}

Reply signin(BackendData& data, Call& call) {
    Json* user = userByEmail(data, textOf(call.body, "email"));
    // An unknown e-mail and a wrong password give the same 401 reply.
    if (!user || (*user)["password"] != textOf(call.body, "password"))
        return Reply::failure(401, "messages", "E-mail ou senha inválidos");
    // The first listed company becomes the session's company; at throws when the user has none.
    const long long companyId = (*user)["company_ids"].at(0).get<long long>();
    const std::string token = newToken();
    data.sessions[token] = {(*user)["id"].get<long long>(), companyId};
    Json shown = publicUser(*user);
    shown["token"] = token;
    // Full company records are sent: the session's company, then every company of the user in list
    // order.
    shown["default_company"] = *BackendData::byId(data.companies, companyId);
    Json companies = Json::array();
    for (const Json& id : (*user)["company_ids"])
        companies.push_back(*BackendData::byId(data.companies, id.get<long long>()));
    return Reply::content(201, {{"user", std::move(shown)}, {"companies", std::move(companies)}});
}

Reply forgotPassword(BackendData& data, Call& call) {
    if (!userByEmail(data, textOf(call.body, "email")))
        return Reply::failure(404, "error", "E-mail não encontrado");
    // The 201 reply only confirms that the address belongs to a user.
    return Reply::failure(201, "message", "Enviamos as instruções para o seu e-mail");
}

Reply changePassword(BackendData& data, Call& call) {
    Json* user = BackendData::byId(data.users, call.session->userId);
    if ((*user)["password"] != textOf(call.body, "password"))
        return Reply::failure(422, "message", "Senha atual incorreta");
    const std::string next = textOf(call.body, "new_password");
    // The length is counted in bytes of the text.
    if (next.size() < 6)
        return Reply::failure(422, "message", "A nova senha deve ter ao menos 6 caracteres");
    (*user)["password"] = next;
    return Reply::failure(201, "message", "Senha alterada");
}

Reply changeCompany(BackendData& data, Call& call) {
    const auto companyId = integerOf(call.body.value("company_id", Json()));
    const Json* user = data.user(call.session->userId);
    const Json& allowed = (*user)["company_ids"];
    // A missing company_id, or one not in the user's company_ids, gets 403.
    if (!companyId || std::find(allowed.begin(), allowed.end(), Json(*companyId)) == allowed.end())
        return Reply::failure(403, "messages", "Empresa não permitida para este usuário");
    const std::string token = newToken();
    // A new token is added for the chosen company, and the caller's current token is left as it
    // is.
    data.sessions[token] = {call.session->userId, *companyId};
    return Reply::content(201, token);
}

Reply listUsers(BackendData& data, Call& call) {
    Json users = Json::array();
    for (const Json& user : data.users) {
        const Json& companies = user["company_ids"];
        // Only users who share the session's company are listed, shown without password or
        // company_ids.
        if (std::find(companies.begin(), companies.end(), Json(call.session->companyId)) != companies.end())
            users.push_back(publicUser(user));
    }
    return Reply::content(200, std::move(users));
}

} // namespace

void addSessionRoutes(Router& router) {
    router.add("POST", "/auth/v1/signin", signin, Router::Access::Public);
    router.add("POST", "/auth/v1/authentications/forgot_password", forgotPassword, Router::Access::Public);
    router.add("POST", "/private/v1/users/change_password", changePassword);
    router.add("POST", "/private/v1/users/change_company", changeCompany);
    router.add("GET", "/private/v1/users/list", listUsers);
}

} // namespace standin
