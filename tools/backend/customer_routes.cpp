/*
 * Serves customer contacts and the lookup lists their form uses, all from BackendData. create and
 * update build a whole contact from the posted body through contactFrom. contactFrom resolves
 * city, state and channel ids to small id-and-name references and gathers every validation
 * message, so a single 422 reply lists them all. byId returns a copy enriched with the full state
 * record and the customer's live sales; the stored record holds neither.
 */
#include "tools/backend/backend_data.h"
#include "tools/backend/router.h"

namespace standin {
namespace {

Reply notFound() {
    return Reply::failure(404, "messages", "Cliente não encontrado");
}

Reply search(BackendData& data, Call& call) {
    // An empty search matches every customer, since every text contains the empty string.
    const std::string wanted = lowerAscii(call.param("search"));
    Json list = Json::array();
    for (const Json& customer : data.customers)
        if (lowerAscii(textOf(customer, "short_name")).find(wanted) != std::string::npos ||
            textOf(customer, "federal_tax_id").find(wanted) != std::string::npos)
            list.push_back(customer);
    return Reply::content(200, {{"contacts", std::move(list)}});
}

// One customer as its detail reads it: the state with its full name, and the customer's live
// sales, latest first.
Reply byId(BackendData& data, Call& call) {
    const Json* stored = BackendData::byId(data.customers, call.id());
    if (!stored)
        return notFound();
    // Works on a copy, so the state and sales added below never reach the stored customer.
    Json customer = *stored;
    const auto stateId = integerOf(customer.value("state", Json()).value("id", Json()));
    if (const Json* state = stateId ? BackendData::byId(data.states, *stateId) : nullptr)
        customer["state"] = *state;
    Json sales = Json::array();
    // Walks data.sales from the back, so later-added sales come first. Sales without a customer
    // object, and canceled sales, are skipped.
    for (auto sale = data.sales.rbegin(); sale != data.sales.rend(); ++sale) {
        const Json buyer = sale->value("customer", Json());
        if (buyer.is_object() && buyer.value("id", Json()) == call.id() && (*sale)["status"] != "CANCELED")
            sales.push_back({{"id", (*sale)["id"]},
                             {"created_at", (*sale)["created_at"]},
                             {"salesman", (*sale)["salesman"]},
                             {"total", (*sale)["total"]}});
    }
    customer["sales"] = std::move(sales);
    return Reply::content(200, customer);
}

// The customer form sends 0 for a city, state or channel left empty.
bool refersToNothing(const Json& id) {
    // Both null and anything integerOf reads as 0 count as no reference, so neither raises a
    // problem.
    return id.is_null() || integerOf(id) == 0;
}

// Builds an object with the id and nameKey from the matching list item, or returns null when the
// id is unreadable or unknown. An id of 0 finds nothing and yields null, which refersToNothing
// then excuses.
Json reference(Json& list, const Json& id, const char* nameKey) {
    const auto wanted = integerOf(id);
    const Json* found = wanted ? BackendData::byId(list, *wanted) : nullptr;
    return found ? Json{{"id", *wanted}, {nameKey, (*found)[nameKey]}} : Json(nullptr);
}

// The stored contact from a posted one; fails with the backend's message list.
Json contactFrom(BackendData& data, const Json& body, long long id, std::vector<std::string>& problems) {
    const std::string name = textOf(body, "short_name");
    if (name.empty())
        problems.push_back("Nome não pode ficar em branco");
    // A city or state id that is set and nonzero but resolves to nothing is a problem. An unknown
    // channel is not a problem and is stored as an empty object.
    const Json city = reference(data.cities, body.value("city_id", Json()), "name");
    const Json state = reference(data.states, body.value("state_id", Json()), "short_name");
    if (!refersToNothing(body.value("city_id", Json())) && city.is_null())
        problems.push_back("Cidade não encontrada");
    if (!refersToNothing(body.value("state_id", Json())) && state.is_null())
        problems.push_back("Estado não encontrado");
    const Json channel = reference(data.channels, body.value("channel_id", Json()), "name");
    const Json number = body.value("address_number", Json());
    // full_name falls back to the short name, and a numeric address_number is stored as its text,
    // so 42 becomes "42". Fields missing from the body are stored as null or as empty arrays.
    return Json{{"id", id},
                {"short_name", name},
                {"full_name", body.value("full_name", Json(name))},
                {"federal_tax_id", body.value("federal_tax_id", Json())},
                {"phones", body.value("phones", Json::array())},
                {"emails", body.value("emails", Json::array())},
                {"zip", body.value("zip", Json())},
                {"address", body.value("address", Json())},
                {"address_number", number.is_number() ? Json(number.dump()) : number},
                {"city", city},
                {"country", {{"id", 1}, {"name", "Brasil"}}},
                {"state", state},
                {"neighborhood", body.value("neighborhood", Json())},
                {"gender", nullptr},
                {"birthdate", body.value("birthdate", Json())},
                {"complement", body.value("complement", Json())},
                {"contributor_type", body.value("contributor_type", Json())},
                {"channel", channel.is_null() ? Json::object() : channel}};
}

Reply failed(const std::vector<std::string>& problems) {
    return {422, Json{{"messages", problems}}};
}

Reply create(BackendData& data, Call& call) {
    std::vector<std::string> problems;
    Json contact = contactFrom(data, call.body, data.newId(), problems);
    // Nothing is stored unless the list of problems is empty.
    if (!problems.empty())
        return failed(problems);
    data.customers.push_back(contact);
    return Reply::content(201, std::move(contact));
}

// Replaces the whole stored record, so fields left out of the body are cleared, not kept.
Reply update(BackendData& data, Call& call) {
    Json* stored = BackendData::byId(data.customers, call.id());
    if (!stored)
        return notFound();
    std::vector<std::string> problems;
    Json contact = contactFrom(data, call.body, call.id(), problems);
    if (!problems.empty())
        return failed(problems);
    *stored = contact;
    return Reply::content(200, std::move(contact));
}

Reply states(BackendData& data, Call& call) {
    // Only country_id exactly "1" lists states; any other value, or none, gives an empty array.
    return call.param("country_id") == "1" ? Reply::content(200, data.states)
                                           : Reply::content(200, Json::array());
}

Reply cities(BackendData& data, Call& call) {
    Json list = Json::array();
    for (const Json& city : data.cities)
        if (city["state_id"].dump() == call.param("state_id"))
            list.push_back({{"id", city["id"]}, {"name", city["name"]}});
    return Reply::content(200, std::move(list));
}

Reply channels(BackendData& data, Call&) {
    return Reply::content(200, data.channels);
}

// Exposes only the id and name of each method.
Reply paymentMethods(BackendData& data, Call&) {
    Json list = Json::array();
    for (const Json& method : data.paymentMethods)
        list.push_back({{"id", method["id"]}, {"name", method["name"]}});
    return Reply::content(200, std::move(list));
}

Reply cardBrands(BackendData& data, Call&) {
    return Reply::content(200, data.cardBrands);
}

} // namespace

// Routes with a (\d+) group are the ones whose handlers read call.id().
void addCustomerRoutes(Router& router) {
    router.add("GET", "/private/v1/contacts/list", search);
    router.add("GET", "/private/v1/contacts/(\\d+)", byId);
    router.add("POST", "/private/v1/contacts", create);
    router.add("PUT", "/private/v1/contacts/(\\d+)", update);
    router.add("GET", "/private/v1/states/list", states);
    router.add("GET", "/private/v1/cities/list", cities);
    router.add("GET", "/private/v1/channels/list", channels);
    router.add("GET", "/private/v1/payment_methods/list", paymentMethods);
    router.add("GET", "/private/v1/payment_method_flags/list", cardBrands);
}

} // namespace standin
