#pragma once

#include "core/records/json_read.h"

// A user of the company: the operator, the salesman of a sale or the professional of an appointment.
struct Professional {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> profile;
    std::optional<QString> avatar_url;
    std::optional<QString> email;
    std::optional<QString> username;

    static Professional fromJson(const Json& json);

    bool operator==(const Professional&) const = default;
};

QList<Professional> professionalsFromJsonArray(const Json& list);
