/*
 * Reads a Statie's id and two names from JSON, either one at a time or as an array.
 */
#include "core/records/statie.h"

Statie Statie::fromJson(const Json& json) {
    const JsonFields f(json);
    return {.id = f.integer("id"), .short_name = f.text("short_name"), .full_name = f.text("full_name")};
}

QList<Statie> statesFromJsonArray(const Json& list) {
    return readRecordList<Statie>(list);
}
