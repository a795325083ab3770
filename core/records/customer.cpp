/*
 * Reads a customer and flattens the backend's nested shapes. Phones and emails keep only the first
 * list element's text. City, state and country accept either an object or a plain value, and
 * channel is reduced to its id. Missing phone and email lists and a missing birthdate become "",
 * and a missing channel becomes 0, rather than null.
 */
#include "core/records/customer.h"

namespace {

// The text under `field` of the first element of the list under `key`; "" when that value is not a
// list or the list is empty.
std::optional<QString> firstOfList(const JsonFields& f, std::string_view key, std::string_view field) {
    // A missing key reads as JSON null, which is not an array, so it also gives "".
    const Json& list = f.value(key);
    if (!list.is_array() || list.empty())
        return QString();
    // The prefix makes an error name the element: the place of the key followed by "[0].".
    return JsonFields(list.front(), f.place(key) + "[0].").text(field);
}

bool isObject(const JsonFields& f, std::string_view key) {
    return f.value(key).is_object();
}

std::optional<qint64> channelId(const JsonFields& f) {
    const Json& channel = f.value("channel");
    // A missing, null, empty or non-object channel gives 0 instead of failing.
    if (!channel.is_object() || channel.empty())
        return 0;
    // A non-empty channel object without "id" gives nullopt, which is distinct from 0.
    return f.object("channel").integer("id");
}

} // namespace

Customer Customer::fromJson(const Json& json) {
    const JsonFields f(json);
    return {
        .id = f.integer("id"),
        .short_name = f.text("short_name"),
        .phones = firstOfList(f, "phones", "number"),
        .emails = firstOfList(f, "emails", "address"),
        .zip = f.text("zip"),
        .address = f.text("address"),
        .address_number = f.text("address_number"),
        .city = isObject(f, "city") ? f.object("city").integer("id") : f.integer("city"),
        .country = isObject(f, "country") ? f.object("country").text("name") : f.text("country"),
        .state = isObject(f, "state") ? f.object("state").integer("id") : f.integer("state"),
        .neighborhood = f.text("neighborhood"),
        .gender = f.text("gender"),
        .birthdate = f.text("birthdate").value_or(QString()),
        .complement = f.text("complement"),
        .federal_tax_id = f.text("federal_tax_id"),
        .contributor_type = f.text("contributor_type"),
        .channel = channelId(f),
    };
}

QList<Customer> custumersFromJsonArray(const Json& list) {
    return readRecordList<Customer>(list);
}
