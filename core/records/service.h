#pragma once

#include "core/records/json_read.h"

// A sellable service performed by a professional. Its keys differ from a product's ("ncm",
// "measurement_id", "photo_url") and its origin is a text.
struct Service {
    std::optional<qint64> id;
    std::optional<qint64> available;
    std::optional<QString> name;
    std::optional<QString> amount; // price, a decimal text with a point (cataloguePrice reads it)
    std::optional<QString> origin_id;
    std::optional<QString> photo_url;
    std::optional<QString> ncm;
    std::optional<QString> cfop;
    std::optional<QString> measurement_id;
    std::optional<QString> csosn_id;
    std::optional<QString> pis_id;
    std::optional<QString> cofins_id;
    std::optional<qint64> courtesy_id;

    static Service fromJson(const Json& json);

    bool operator==(const Service&) const = default;
};

QList<Service> servicesFromJsonArray(const Json& list);
