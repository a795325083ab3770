/*
 * Turns stored values back into record fields. Each reader accepts its exact kind or null, and the
 * mixed readers also parse text. Anything else throws a Type StoreError whose message names the
 * expected kind and the kind found. The list readers require a list and convert each element to
 * JSON or a record, while storedOf goes the other way, element by element.
 */
#include "core/session/field_conversions.h"

#include "core/store/store_error.h"
#include "core/text/decimal_text.h"

#include <charconv>

namespace adapters {
namespace {

using store::StoreValue;
using Kind = StoreValue::Kind;

// Supplies the wording for wrongKind's message; "value" is returned only for a kind the switch
// does not list.
const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::Null:
        return "null";
    case Kind::Integer:
        return "integer";
    case Kind::Float:
        return "floating-point number";
    case Kind::Bool:
        return "boolean";
    case Kind::Text:
        return "text";
    case Kind::DateTime:
        return "date-time";
    case Kind::List:
        return "list";
    case Kind::Map:
        return "map";
    case Kind::Record:
        return "record";
    }
    return "value";
}

template <class T>
std::optional<T> exactly(std::optional<T> found, const StoreValue& value, const char* expected) {
    if (found || value.isNull())
        return found;
    throw wrongKind(value, expected);
}

// [+-]digits that fit in 64 bits; nothing else (no blanks, no hexadecimal, no fraction).
std::optional<qint64> parseDecimalInteger(const QString& text) {
    const std::string utf8 = text.toStdString();
    const char* begin = utf8.data();
    const char* end = begin + utf8.size();
    // from_chars accepts a leading minus but not a plus, so one plus is skipped here; "+42" gives
    // 42.
    if (begin != end && *begin == '+')
        ++begin;
    qint64 number = 0;
    const auto [stop, error] = std::from_chars(begin, end, number);
    // Fails on overflow, on trailing characters ("12a", "1.5") and on an empty or sign-only text,
    // where begin equals end.
    if (error != std::errc() || stop != end || begin == end)
        return std::nullopt;
    return number;
}

} // namespace

store::StoreError wrongKind(const StoreValue& value, const char* expected) {
    return store::storeError(store::StoreError::Code::Type,
                             QStringLiteral("Expected %1 but found a stored %2")
                                 .arg(QLatin1String(expected), QLatin1String(kindName(value.kind()))));
}

const StoreValue::List& requiredList(const StoreValue& value) {
    if (const StoreValue::List* list = value.list())
        return *list;
    throw wrongKind(value, "list");
}

std::optional<qint64> integerOf(const StoreValue& value) {
    return exactly(value.integer(), value, "integer");
}
std::optional<double> floatingOf(const StoreValue& value) {
    return exactly(value.floating(), value, "floating-point number");
}
std::optional<bool> booleanOf(const StoreValue& value) {
    return exactly(value.boolean(), value, "boolean");
}
std::optional<QString> textOf(const StoreValue& value) {
    return exactly(value.text(), value, "text");
}
std::optional<QDateTime> dateTimeOf(const StoreValue& value) {
    return exactly(value.dateTime(), value, "date-time");
}

std::optional<qint64> integerOrTextOf(const StoreValue& value) {
    // A text is parsed and never handed to integerOf, so an unparsable text gives null rather than
    // a type error; "42" gives 42.
    if (const auto text = value.text())
        return parseDecimalInteger(*text);
    return integerOf(value);
}

std::optional<double> floatingOrTextOf(const StoreValue& value) {
    if (const auto text = value.text())
        return parseDecimal(*text);
    // An integer is widened to double, so a stored 10 reads as 10.0.
    if (const auto integer = value.integer())
        return static_cast<double>(*integer);
    return floatingOf(value);
}

std::optional<bool> booleanOrTextOf(const StoreValue& value) {
    // Only the exact text "true" gives true; "True" or "1" give false, never null.
    if (const auto text = value.text())
        return *text == QLatin1String("true");
    return booleanOf(value);
}

QList<Json> mapListOf(const StoreValue& value) {
    QList<Json> maps;
    for (const StoreValue& element : requiredList(value)) {
        // Every element must be a map; one non-map element throws, and nothing is returned, even
        // when earlier elements were already converted.
        if (element.map() == nullptr)
            throw wrongKind(element, "map");
        maps.append(element.toJson<Json>());
    }
    return maps;
}

QList<Json> listOf(const StoreValue& value) {
    QList<Json> elements;
    for (const StoreValue& element : requiredList(value))
        elements.append(element.toJson<Json>());
    return elements;
}

StoreValue storedOf(const QList<Json>& list) {
    StoreValue::List stored;
    stored.reserve(static_cast<std::size_t>(list.size()));
    for (const Json& element : list)
        stored.push_back(StoreValue::fromJson(element));
    return stored;
}

} // namespace adapters
