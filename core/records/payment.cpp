/*
 * Reads a JSON array of payment-method objects into Payment records, keeping their order.
 */
#include "core/records/payment.h"

QList<Payment> paymentFromJsonArray(const Json& list) {
    return readRecordList<Payment>(list);
}
