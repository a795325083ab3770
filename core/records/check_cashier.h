#pragma once

#include "core/records/json_read.h"

// The answer of the open-cashier check.
struct CheckCashier {
    static constexpr qint64 kNoOpenCashier = -1;

    std::optional<qint64> id;            // the open cashier's id, kNoOpenCashier when none is open
    std::optional<QDateTime> created_at; // local wall-clock
    std::optional<QString> start_amount;

    static CheckCashier fromJson(const Json& json);

    bool operator==(const CheckCashier&) const = default;
};
