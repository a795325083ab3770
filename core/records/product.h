#pragma once

#include "core/records/json_read.h"

// A sellable product with its fiscal codes.
struct Product {
    std::optional<qint64> id;
    // Quantity in stock. The backend sends it as a number or as a decimal text; a text that is not a
    // number reads as null.
    std::optional<double> available;
    std::optional<QString> name;
    std::optional<QString> amount; // unit price, a decimal text with a point (cataloguePrice reads it)
    std::optional<qint64> origin_id;
    std::optional<QString> photos;
    std::optional<QString> ncm_id;
    std::optional<QString> cfop;
    std::optional<QString> unit_id;
    std::optional<QString> csosn_id;
    std::optional<QString> pis_id;
    std::optional<QString> cofins_id;
    std::optional<bool> capture_weight_on_scale; // sold by weight

    static Product fromJson(const Json& json);

    bool operator==(const Product&) const = default;
};

QList<Product> productsFromJsonArray(const Json& list);
