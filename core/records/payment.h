/*
 * Declares the payment-method record, read through the shared id-and-name reader, and its list
 * reader.
 */
#pragma once

#include "core/records/id_and_name.h"

// A payment method.
struct Payment : IdAndName {
    static Payment fromJson(const Json& json) { return readIdAndName<Payment>(json); }

    bool operator==(const Payment&) const = default;
};

QList<Payment> paymentFromJsonArray(const Json& list);
