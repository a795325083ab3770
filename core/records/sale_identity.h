#pragma once

#include "core/records/sale.h"
#include "core/text/json.h"

#include <QString>

#include <optional>

// What tells a sale from another sale the backend gave the same number. A backend whose database
// was replaced or restored numbers its sales afresh, so a number this computer kept (a sale's
// fiscal files, the last sale it made) may name another sale by then: what is kept records the
// backend's own account of the sale it was kept for, and is taken only for that sale.
struct SaleIdentity {
    qint64 id = 0;
    std::optional<QString> createdAt; // the creation time, to the millisecond
    std::optional<qint64> totalCents;
    std::optional<qint64> cashierId;

    // The identity of a sale the backend sent; nullopt when it has no id.
    static std::optional<SaleIdentity> of(const Sale& sale);
    // Of a sale the backend answered with as JSON (the answer to a post, say), whose number is `id`:
    // what can be read of the rest is taken, and what cannot is left unknown.
    static SaleIdentity ofAnswer(qint64 id, const Json& sale);

    // Whether both name one sale: the same number, and nothing both know of differs. What one of
    // them does not know (a list that leaves out the creation time) tells nothing either way.
    bool isSameSaleAs(const SaleIdentity& other) const;
    // Whether it knows what tells its sale from any other of its number, the creation time and the
    // total: one that lacks either could be taken for another sale of its number.
    bool holdsCreationTimeAndTotal() const;

    Json toJson() const;
    // nullopt when `json` is not an identity written by toJson().
    static std::optional<SaleIdentity> fromJson(const Json& json);

    bool operator==(const SaleIdentity&) const = default;
};
