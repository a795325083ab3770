#pragma once

#include "core/records/id_and_name.h"

// How a customer came to the company.
struct Channel : IdAndName {
    static Channel fromJson(const Json& json) { return readIdAndName<Channel>(json); }

    bool operator==(const Channel&) const = default;
};

QList<Channel> channelsFromJsonArray(const Json& list);
