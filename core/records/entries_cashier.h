#pragma once

#include "core/records/json_read.h"

// An entry of the current cashier: a sale, a pickup, a complement or an expense.
struct EntriesCashier {
    static inline const QString kNone = QStringLiteral("-");

    std::optional<qint64> id;
    std::optional<qint64> sale_id;         // the sale behind the entry, if any
    std::optional<QString> amount;         // a decimal text, "0.0" when the backend sends none
    std::optional<QString> category;       // the category's name, kNone when none
    std::optional<QString> payment_method; // the method's name, kNone when none
    std::optional<QString> charged;        // the name of the user who made the entry; required
    std::optional<QString> description;    // kNone when none
    std::optional<QString> operation;
    // The backend sends these flags as the texts "true" and "false"; anything else (a JSON boolean
    // included) reads as null.
    std::optional<bool> isSale;
    std::optional<bool> can_delete;
    std::optional<QDateTime> created_at; // local wall-clock; required

    static EntriesCashier fromJson(const Json& json);

    bool operator==(const EntriesCashier&) const = default;
};

QList<EntriesCashier> entriesCashierFromJsonArray(const Json& list);
