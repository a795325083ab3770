/*
 * Reads a supply-material object, or an array of them in order, through the strict field readers;
 * a missing or null field stays null.
 */
#include "core/records/mymaterial.h"

Mymaterial Mymaterial::fromJson(const Json& json) {
    const JsonFields f(json);
    return {
        .id = f.integer("id"),
        .name = f.text("name"),
        .available = f.integer("available"),
        .minimum_quantity = f.integer("minimum_quantity"),
    };
}

QList<Mymaterial> mymaterialsFromJsonArray(const Json& list) {
    return readRecordList<Mymaterial>(list);
}
