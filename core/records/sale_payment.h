#pragma once

#include "core/records/json_read.h"

// One payment of a sale.
struct SalePayment {
    std::optional<qint64> id;
    std::optional<qint64> parcels; // number of instalments, 0 when the backend sends none
    std::optional<double> amount;  // required, sent as a decimal text
    // The text form of whatever the backend sends: the integer 3 gives "3", a missing key "null".
    std::optional<QString> payment_method_id;
    std::optional<QString> payment_method_name;
    std::optional<QString> nsu;                     // the card transaction's NSU, "" when none
    std::optional<QString> payment_method_sefaz_id; // the method's code in the fiscal tables

    static SalePayment fromJson(const Json& json);

    const std::optional<QString>& paymentMethodName() const { return payment_method_name; }
    const std::optional<QString>& sefazID() const { return payment_method_sefaz_id; }

    bool operator==(const SalePayment&) const = default;
};

QList<SalePayment> salePaymentsFromJsonArray(const Json& list);
