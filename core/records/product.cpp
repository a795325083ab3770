/*
 * Reads a catalogue product from JSON. The stock quantity may be either a number or a decimal
 * text, and every other field is read strictly by its kind, so a value of the wrong kind throws
 * RecordReadError.
 */
#include "core/records/product.h"

#include "core/text/decimal_text.h"

namespace {

// A text is handed to parseDecimal, and a JSON number of either form becomes a double. Unlike the
// strict floating reader, this accepts an integer literal too: 10 reads as 10.0.
std::optional<double> readAvailable(const JsonFields& f) {
    const Json& value = f.value("available");
    if (value.is_null())
        return std::nullopt;
    if (value.is_string())
        return parseDecimal(value.get_ref<const std::string&>());
    if (value.is_number())
        return value.get<double>();
    // Booleans, objects and arrays end here. failWrongKind does not return, so control never
    // reaches the end of the function without a value.
    f.failWrongKind("available", "a number or a decimal text");
}

} // namespace

Product Product::fromJson(const Json& json) {
    const JsonFields f(json);
    return {
        .id = f.integer("id"),
        .available = readAvailable(f),
        .name = f.text("name"),
        .amount = f.text("amount"),
        .origin_id = f.integer("origin_id"),
        .photos = f.text("photos"),
        .ncm_id = f.text("ncm_id"),
        .cfop = f.text("cfop"),
        .unit_id = f.text("unit_id"),
        .csosn_id = f.text("csosn_id"),
        .pis_id = f.text("pis_id"),
        .cofins_id = f.text("cofins_id"),
        .capture_weight_on_scale = f.boolean("capture_weight_on_scale"),
    };
}

QList<Product> productsFromJsonArray(const Json& list) {
    return readRecordList<Product>(list);
}
