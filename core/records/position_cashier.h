#pragma once

#include "core/records/json_read.h"

// The position (running totals) of one cashier. Amounts are decimal texts as the backend sends them.
struct PositionCashier {
    std::optional<qint64> id;
    std::optional<QString> opened_by; // name of the user who opened the cashier
    std::optional<QString> start_amount;
    std::optional<QString> outgoing;
    std::optional<QString> pickup; // "0.0" when the backend sends none
    std::optional<QString> complement;
    // The text form of whatever the backend sends: the number 12.5 gives "12.5", a missing key "null".
    std::optional<QString> total;
    // The closing's amounts stay null when the backend sends none: a closing value it did not
    // give must never be sent back to it as 0.
    std::optional<QString> end_amount;
    std::optional<QString> closing;
    std::optional<QString> deposit; // "0.0" when none
    std::optional<QString> note;
    QList<Json> payments; // the totals by payment method, JSON objects; required
    // Texts, not converted.
    std::optional<QString> created_at;
    std::optional<QString> updated_at;
    std::optional<QString> closed_at;

    static PositionCashier fromJson(const Json& json);

    bool operator==(const PositionCashier&) const = default;
};

QList<PositionCashier> positionFromJsonArray(const Json& list);
