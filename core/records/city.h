/*
 * Declares City, an id-and-name record read by readIdAndName, together with its list reader.
 */
#pragma once

#include "core/records/id_and_name.h"

// A city.
struct City : IdAndName {
    static City fromJson(const Json& json) { return readIdAndName<City>(json); }

    bool operator==(const City&) const = default;
};

QList<City> citiesFromJsonArray(const Json& list);
