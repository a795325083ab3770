#pragma once

#include "core/records/json_read.h"

// Items of the sales-per-professional report. It has no JSON reader: only its store adapter builds it.
struct ItemPerProfessional {
    std::optional<qint64> total;
    QList<Json> professionals;
    QList<Json> items;
    QList<Json> professionals_total;

    bool operator==(const ItemPerProfessional&) const = default;
};
