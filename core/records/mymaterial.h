#pragma once

#include "core/records/json_read.h"

// A supply material and its stock.
struct Mymaterial {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<qint64> available; // quantity in stock
    std::optional<qint64> minimum_quantity;

    static Mymaterial fromJson(const Json& json);

    bool operator==(const Mymaterial&) const = default;
};

QList<Mymaterial> mymaterialsFromJsonArray(const Json& list);
