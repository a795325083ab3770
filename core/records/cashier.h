#pragma once

#include "core/records/json_read.h"

// A cashier session in the cashier list.
struct Cashier {
    std::optional<qint64> id;
    std::optional<QDateTime> created_at; // opening time, local wall-clock; required
    std::optional<QString> opened_by_name;
    std::optional<QString> start_amount; // opening amount, a decimal text
    std::optional<QDateTime> updated_at; // local wall-clock; required
    std::optional<QString> closed_by_name;
    std::optional<QString> total_amount;
    std::optional<QString> end_amount;

    static Cashier fromJson(const Json& json);

    bool operator==(const Cashier&) const = default;
};

QList<Cashier> cashiersFromJsonArray(const Json& list);
