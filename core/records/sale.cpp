/*
 * Reads sales from the backend's JSON, using helpers that soften some fields. Amounts accept
 * numbers or decimal texts and default to 0. Item and payment lists read as empty when null.
 * "customer" may be an object or a bare value. saleContentsFromJsonArray first cuts each element
 * down to the content members, so its other members are never read and cannot fail the list.
 */
#include "core/records/sale.h"

#include <algorithm>

namespace {

// A number or a decimal text; 0 when null; anything else fails.
double amountOfTextForm(const JsonFields& f, std::string_view key) {
    // A null or missing value becomes 0. Any other value whose text form is not a decimal number
    // (true, "abc", an object) fails as a bad format at this key.
    if (f.isNull(key))
        return 0.0;
    const auto amount = f.decimalOfTextForm(key);
    if (!amount)
        f.failBadFormat(key, "a decimal number");
    return *amount;
}

// A null or missing list reads as empty. A present value that is not an array still fails inside
// readRecordList, with the key as its place.
template <class Record> QList<Record> listOrEmpty(const JsonFields& f, std::string_view key) {
    return f.isNull(key) ? QList<Record>() : readRecordList<Record>(f.value(key), f.place(key));
}

std::optional<Json> readSalesman(const JsonFields& f) {
    const Json& salesman = f.value("salesman");
    if (salesman.is_null())
        return std::nullopt;
    if (!salesman.is_object())
        f.failWrongKind("salesman", "an object");
    return salesman;
}

// The id of the object under `key`, or 0 when the value is not an object.
std::optional<qint64> idOfObjectOrZero(const JsonFields& f, std::string_view key) {
    // A customer given as text, or absent, gives 0. An object without an integer id gives null,
    // because the nested integer reader returns null for a missing key.
    return f.value(key).is_object() ? f.object(key).integer("id") : 0;
}

// An object reduced to the members of a sale's content; anything else as it is.
Json contentMembersOf(const Json& sale) {
    // A non-object passes through unchanged, so readRecordList still reports it as the wrong kind
    // at its index.
    if (!sale.is_object())
        return sale;
    Json kept = Json::object();
    // Only these six keys are copied, and absent keys stay absent. "cashier" has to be among them
    // because Sale::fromJson requires that object.
    for (const char* key : {"id", "created_at", "cashier", "total", "sale_items", "sale_payments"})
        if (const auto member = sale.find(key); member != sale.end())
            kept[key] = *member;
    return kept;
}

} // namespace

Sale Sale::fromJson(const Json& json) {
    const JsonFields f(json);
    // When "customer" is not an object, both customer texts read the "customer" value itself. A
    // numeric customer therefore fails as the wrong kind, and a null customer leaves both texts
    // null.
    const bool customerIsObject = f.value("customer").is_object();
    const auto customerText = [&](std::string_view key) {
        return customerIsObject ? f.object("customer").text(key) : f.text("customer");
    };
    // created_at is read twice from the same text, once as a wall clock and once with its zone, so
    // a malformed text fails the sale.
    return {
        .id = f.integer("id"),
        .created_by_id = f.integer("created_by_id"),
        .created_at = f.dateTime("created_at", DateForm::LocalPattern),
        .created_at_as_written = f.dateTime("created_at", DateForm::AsWritten),
        .emission_at = f.dateTime("emission_at", DateForm::Iso),
        .status = f.text("status"),
        .total = amountOfTextForm(f, "total"),
        .subtotal = amountOfTextForm(f, "subtotal"),
        .discount = amountOfTextForm(f, "discount"),
        .sale_items = listOrEmpty<SaleItem>(f, "sale_items"),
        .sale_payments = listOrEmpty<SalePayment>(f, "sale_payments"),
        .customer_federal_tax_id = customerText("federal_tax_id"),
        .customer_short_name = customerText("short_name"),
        .customer_id = idOfObjectOrZero(f, "customer"),
        .professional_name = f.text("professional_name"),
        .access_key = f.text("access_key"),
        .authorization_xml = f.text("authorization_xml"),
        .reason_for_cancel = f.text("reason_for_cancel"),
        .cancel_xml = f.text("cancel_xml"),
        .canceled_at = f.dateTime("canceled_at", DateForm::Iso),
        .canceled_by = idOfObjectOrZero(f, "canceled_by"),
        .cashier_id = f.object("cashier").integer("id"),
        .salesman = readSalesman(f),
        .invoice_number = std::nullopt,
        .invoice_serie = std::nullopt,
    };
}

bool Sale::hasProducts() const {
    // The comparison is exact, so "product" does not count, and an empty item list gives false.
    return std::any_of(sale_items.begin(), sale_items.end(),
                       [](const SaleItem& item) { return item.item_type == QStringLiteral("Product"); });
}

QList<Sale> salesFromJsonArray(const Json& list) {
    return readRecordList<Sale>(list);
}

QList<Sale> saleContentsFromJsonArray(const Json& list) {
    // A non-array is passed on as it is, so the failure is the same wrong-kind error that
    // salesFromJsonArray gives.
    if (!list.is_array())
        return readRecordList<Sale>(list);
    Json contents = Json::array();
    for (const Json& sale : list)
        contents.push_back(contentMembersOf(sale));
    return readRecordList<Sale>(contents);
}
