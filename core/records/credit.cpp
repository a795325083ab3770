/*
 * Reads card brands, each an id, a name and a picture address, from backend JSON.
 */
#include "core/records/credit.h"

Credit Credit::fromJson(const Json& json) {
    const JsonFields f(json);
    return {.id = f.integer("id"), .name = f.text("name"), .image_url = f.text("image_url")};
}

QList<Credit> creditFromJsonArray(const Json& list) {
    return readRecordList<Credit>(list);
}
