/*
 * Reads one sale line from JSON. qty is required and must be a decimal text. Price, subtotal and
 * discount fall back to 0 when null, and price_sent records whether a price came at all.
 */
#include "core/records/sale_item.h"

namespace {

// A decimal text that defaults to 0 when null.
double amountOrZero(const JsonFields& f, std::string_view key) {
    return f.decimalText(key).value_or(0.0);
}

} // namespace

SaleItem SaleItem::fromJson(const Json& json) {
    const JsonFields f(json);
    // decimalText keeps null as null, so a missing qty has to be refused here first, as the wrong
    // kind.
    if (f.isNull("qty"))
        f.failWrongKind("qty", "a decimal number in a text");
    return {
        .id = f.integer("id"),
        .qty = f.decimalText("qty"),
        .item_type = f.text("item_type"),
        .item_name = f.text("item_name"),
        .item_id = f.integer("item_id"),
        .price = amountOrZero(f, "price"),
        .price_sent = !f.isNull("price"),
        .subtotal = amountOrZero(f, "subtotal"),
        .discount = amountOrZero(f, "discount"),
        .used_points = f.integer("used_points"),
        .discount_reason = f.text("discount_reason"),
        .measurement_id = f.text("measurement_id"),
        .product = std::nullopt,
    };
}

QList<SaleItem> saleItemsFromJsonArray(const Json& list) {
    return readRecordList<SaleItem>(list);
}
