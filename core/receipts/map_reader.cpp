/*
 * Lookups shared by every record's fromMap and toMap that treat an absent key like a null value,
 * plus the shape check and the text conversion in both directions.
 */
#include "core/receipts/map_reader.h"

namespace danfe {

const Json& entry(const Json& object, const char* key) {
    static const Json kNull;
    const auto found = object.find(key);
    return found == object.end() ? kNull : *found;
}

bool has(const Json& object, const char* key) {
    return object.contains(key);
}

void requireObject(const Json& value, const char* record) {
    if (!value.is_object())
        throw ReceiptError(QStringLiteral("%1 is not an element with children").arg(QLatin1String(record)));
}

Text readText(const Json& object, const char* key) {
    const Json& value = entry(object, key);
    if (value.is_null())
        return std::nullopt;
    // Numbers and booleans fail here too, not only objects and arrays.
    if (!value.is_string())
        throw ReceiptError(QStringLiteral("%1 is not a text").arg(QLatin1String(key)));
    return QString::fromStdString(value.get<std::string>());
}

Json toJson(const Text& text) {
    // An absent field becomes null, so toMap writes every key.
    return text ? Json(text->toStdString()) : Json();
}

} // namespace danfe
