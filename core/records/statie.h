/*
 * Declares the Statie record, holding a state's id, code and name, with its JSON readers and
 * field-by-field equality.
 */
#pragma once

#include "core/records/json_read.h"

// A Brazilian state.
struct Statie {
    std::optional<qint64> id;
    std::optional<QString> short_name; // the two-letter code
    std::optional<QString> full_name;

    static Statie fromJson(const Json& json);

    bool operator==(const Statie&) const = default;
};

QList<Statie> statesFromJsonArray(const Json& list);
