#pragma once

#include "core/records/json_read.h"

// A cashier summary. It has no JSON reader: only its store adapter builds it.
struct ShowCashier {
    std::optional<QString> debits;
    std::optional<QString> complements;
    std::optional<QString> pickups;
    std::optional<QString> created_at; // never set
    std::optional<QString> updated_at; // never set
    QList<Json> cashier;               // JSON objects
    QList<Json> payments;              // JSON objects

    ShowCashier() = default;
    ShowCashier(std::optional<QString> debits, std::optional<QString> complements,
                std::optional<QString> pickups, QList<Json> cashier, QList<Json> payments)
        : debits(std::move(debits)), complements(std::move(complements)), pickups(std::move(pickups)),
          cashier(std::move(cashier)), payments(std::move(payments)) {}

    bool operator==(const ShowCashier&) const = default;
};
