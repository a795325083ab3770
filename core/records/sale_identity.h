#pragma once

#include "core/records/sale.h"
#include "core/text/json.h"

#include <QDateTime>

#include <optional>

// What tells a sale from another sale the backend gave the same number. A backend whose database
// was replaced or restored numbers its sales afresh, so a number this computer kept (a sale's
// fiscal files, the last sale it made) may name another sale by then: what is kept records the
// backend's own account of the sale it was kept for, and is taken only for that sale.
struct SaleIdentity {
    qint64 id = 0;
    // The creation time to the millisecond, as the backend wrote it (Sale::created_at_as_written):
    // an instant when it gave a zone, a wall clock when it gave none.
    std::optional<QDateTime> createdAt;
    std::optional<qint64> totalCents;
    std::optional<qint64> cashierId;

    // The identity of a sale the backend sent; nullopt when it has no id.
    static std::optional<SaleIdentity> of(const Sale& sale);
    // Of a sale the backend answered with as JSON (the answer to a post, say), whose number is `id`:
    // what can be read of the rest is taken, and what cannot is left unknown.
    static SaleIdentity ofAnswer(qint64 id, const Json& sale);

    // Whether both name one sale: the same number, created at the same time on the same cashier,
    // as far as both know (a list that leaves out the creation time tells nothing either way). Two
    // creation times that both name a zone are compared as instants, whatever zone each is written
    // in; when either names none (an identity kept by an earlier version, or a backend that writes
    // none), as the wall clocks written. The total is no part of it: the backend may change a sale's
    // total, and the sale stays the one it was.
    bool isSameSaleAs(const SaleIdentity& other) const;
    // Whether both may still name one sale where isSameSaleAs cannot tell: the same number and
    // cashier, and creation times of which one names a zone and the other none. An account an
    // earlier version kept holds the wall clock without its zone; once the backend writes that
    // time in another zone than it did then, another wall clock may be the same instant.
    bool mayBeSameSaleAs(const SaleIdentity& other) const;
    // Whether it holds all this application writes of a sale, the creation time and the total: a
    // record that lacks either was not written whole, and is not trusted to tell whose anything is.
    bool holdsCreationTimeAndTotal() const;

    Json toJson() const;
    // nullopt when `json` is not an identity written by toJson().
    static std::optional<SaleIdentity> fromJson(const Json& json);

    bool operator==(const SaleIdentity&) const = default;
};
