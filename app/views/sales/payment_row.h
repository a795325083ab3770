#pragma once

#include "core/text/exact_decimal.h"
#include "core/text/json.h"

#include <QString>

#include <optional>

namespace sales {

// One payment of a sale, posted as an element of "sale_payments".
struct PaymentRow {
    qint64 payment_method_id = 0;
    Money amount;               // what was handed over; the excess over the due is change
    qint64 change = 0;          // always 0: the change shows on screen only
    QString parcels;            // the card's installments ("1" to "12"); a single blank for other methods
    std::optional<QString> nsu; // the card transaction's NSU as typed; absent for other methods

    // The posted map, its keys in this order: "payment_method_id", "amount", "change", "parcels"
    // and, for a card, "nsu".
    Json toJson() const {
        Json row{{"payment_method_id", payment_method_id},
                 {"amount", amount.toDouble()},
                 {"change", change},
                 {"parcels", parcels.toStdString()}};
        if (nsu)
            row["nsu"] = nsu->toStdString();
        return row;
    }
};

} // namespace sales
