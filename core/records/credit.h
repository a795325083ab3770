#pragma once

#include "core/records/json_read.h"

// A card brand.
struct Credit {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> image_url; // address of the brand's picture

    static Credit fromJson(const Json& json);

    bool operator==(const Credit&) const = default;
};

QList<Credit> creditFromJsonArray(const Json& list);
