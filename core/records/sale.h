#pragma once

#include "core/records/json_read.h"
#include "core/records/sale_item.h"
#include "core/records/sale_payment.h"

// A sale as the backend returns it, with its items, payments and fiscal data.
struct Sale {
    std::optional<qint64> id;
    std::optional<qint64> created_by_id;
    std::optional<QDateTime> created_at;  // local wall-clock time as written
    // "created_at" read again with the zone it was written with (DateForm::AsWritten): the instant
    // the sale was made, which tells it from another sale of its number whatever form the backend
    // writes it in; the wall clock as written when it came without a zone.
    std::optional<QDateTime> created_at_as_written;
    std::optional<QDateTime> emission_at; // when the fiscal document was issued, an instant
    std::optional<QString> status;        // "DONE", "ISSUED" or "CANCELED"
    // Amounts arrive as numbers or decimal texts; 0 when the backend sends none.
    std::optional<double> total;
    std::optional<double> subtotal;
    std::optional<double> discount;
    QList<SaleItem> sale_items;
    QList<SalePayment> sale_payments;
    // From the "customer" object, or the value of "customer" itself when it is not an object.
    std::optional<QString> customer_federal_tax_id;
    std::optional<QString> customer_short_name;
    std::optional<qint64> customer_id; // 0 unless "customer" is an object
    std::optional<QString> professional_name;
    std::optional<QString> access_key; // the fiscal document's access key
    std::optional<QString> authorization_xml;
    std::optional<QString> reason_for_cancel;
    std::optional<QString> cancel_xml;
    std::optional<QDateTime> canceled_at; // an instant
    std::optional<qint64> canceled_by;    // id of the user who cancelled, 0 when unknown
    std::optional<qint64> cashier_id;     // required: every sale belongs to a cashier
    std::optional<Json> salesman;         // the user credited with the sale, a JSON object
    // Not read from JSON: set when the fiscal document is issued.
    std::optional<QString> invoice_number;
    std::optional<QString> invoice_serie;

    static Sale fromJson(const Json& json);

    // Whether the sale can carry a fiscal document: at least one item of type "Product"
    // (compared exactly, so "product" is not one).
    bool hasProducts() const;

    bool operator==(const Sale&) const = default;
};

QList<Sale> salesFromJsonArray(const Json& list);
// The sales of a list read from what tells one from another alone: id, creation time, cashier,
// total, items and payments. The rest of each (customer, fiscal documents, ...) is neither read nor
// kept.
QList<Sale> saleContentsFromJsonArray(const Json& list);
