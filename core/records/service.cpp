/*
 * Reads a Service from one JSON object, each key going straight into its field, and a list of
 * services from a JSON array by running fromJson on each element.
 */
#include "core/records/service.h"

Service Service::fromJson(const Json& json) {
    const JsonFields f(json);
    return {
        .id = f.integer("id"),
        .available = f.integer("available"),
        .name = f.text("name"),
        .amount = f.text("amount"),
        .origin_id = f.text("origin_id"),
        .photo_url = f.text("photo_url"),
        .ncm = f.text("ncm"),
        .cfop = f.text("cfop"),
        .measurement_id = f.text("measurement_id"),
        .csosn_id = f.text("csosn_id"),
        .pis_id = f.text("pis_id"),
        .cofins_id = f.text("cofins_id"),
        .courtesy_id = f.integer("courtesy_id"),
    };
}

// Each element goes through Service::fromJson via readRecordList.
QList<Service> servicesFromJsonArray(const Json& list) {
    return readRecordList<Service>(list);
}
