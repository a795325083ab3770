/*
 * Builds a SalePayment from one JSON object, and a list of them from a JSON array by reading each
 * element through SalePayment::fromJson.
 */
#include "core/records/sale_payment.h"

SalePayment SalePayment::fromJson(const Json& json) {
    const JsonFields f(json);
    // A null amount is reported as the wrong kind before any field is read, because the amount is
    // required.
    if (f.isNull("amount"))
        f.failWrongKind("amount", "a decimal number in a text");
    return {
        .id = f.integer("id"),
        .parcels = f.integer("parcels").value_or(0),
        .amount = f.decimalText("amount"),
        .payment_method_id = QString::fromStdString(textForm(f.value("payment_method_id"))),
        .payment_method_name = f.text("payment_method_name"),
        .nsu = f.text("nsu").value_or(QString()),
        .payment_method_sefaz_id = f.text("payment_method_sefaz_id"),
    };
}

QList<SalePayment> salePaymentsFromJsonArray(const Json& list) {
    return readRecordList<SalePayment>(list);
}
