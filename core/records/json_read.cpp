/*
 * Implements field access for the record readers. JsonFields wraps one JSON object and a place
 * prefix. Each typed getter goes through present, which treats a missing key and an explicit null
 * alike as absent. A value of another kind throws RecordReadError with the field's place. Date and
 * decimal texts are parsed after the kind check and fail with a format error. Nested objects and
 * list elements extend the prefix, so an error names the full path.
 */
#include "core/records/json_read.h"

#include "core/text/decimal_text.h"

#include <limits>

namespace {

// A shared null that value returns for missing keys, so that it can return a reference.
const Json kNull;

std::string kindName(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::array:
        return "a list";
    case Json::value_t::string:
        return "a text";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "an integer";
    case Json::value_t::number_float:
        return "a floating-point number";
    default:
        return "an unreadable value";
    }
}

std::string quoted(const Json& value) {
    constexpr std::size_t kLongest = 60;
    // Texts are shown as they are and other values in their text form. Anything over 60 characters
    // is cut and followed by "...".
    std::string text = value.is_string() ? value.get_ref<const std::string&>() : textForm(value);
    if (text.size() > kLongest)
        text = text.substr(0, kLongest) + "...";
    return "\"" + text + "\"";
}

std::optional<QDateTime> parseDateTime(std::string_view text, DateForm form) {
    switch (form) {
    case DateForm::LocalPattern:
        return parseLocalPatternDateTime(text);
    case DateForm::AsWritten:
        return parseLocalPatternAsWritten(text);
    case DateForm::LocalDay:
        return parseLocalDay(text);
    case DateForm::Iso:
        return parseIsoDateTime(text);
    }
    // Reached only for a DateForm value outside the listed enumerators.
    return std::nullopt;
}

const char* dateFormName(DateForm form) {
    switch (form) {
    case DateForm::LocalPattern:
    case DateForm::AsWritten:
        return "a date-time text yyyy-MM-ddTHH:mm:ss.SSS";
    case DateForm::LocalDay:
        return "a date text yyyy-MM-dd";
    case DateForm::Iso:
        return "an ISO 8601 date-time text";
    }
    return "a date-time text";
}

} // namespace

// what() joins the place and the detail, for example "items[0]: expected an object, found a list".
RecordReadError::RecordReadError(Kind kind, std::string place, std::string detail)
    : std::runtime_error(place + ": " + detail), m_kind(kind), m_place(std::move(place)),
      m_detail(std::move(detail)) {}

RecordReadError RecordReadError::wrongKind(std::string_view place, std::string_view expected,
                                           const Json& found) {
    return {Kind::WrongKind, std::string(place),
            "expected " + std::string(expected) + ", found " + kindName(found)};
}

RecordReadError RecordReadError::badFormat(std::string_view place, std::string_view expected,
                                           const Json& found) {
    return {Kind::BadFormat, std::string(place),
            "expected " + std::string(expected) + ", found " + quoted(found)};
}

RecordReadError RecordReadError::within(std::string_view outer) const {
    // A place that starts with an index attaches without a dot. within("items") turns "[2].id"
    // into "items[2].id" but "id" into "items.id".
    const bool indexed = !m_place.empty() && m_place.front() == '[';
    return {m_kind, std::string(outer) + (indexed ? "" : ".") + m_place, m_detail};
}

std::string textForm(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::string:
        return value.get_ref<const std::string&>();
    case Json::value_t::number_float:
        // Floats go through shortestDecimalText. Other kinds use dump, which replaces invalid
        // UTF-8 instead of throwing.
        return shortestDecimalText(value.get<double>());
    default:
        return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

JsonFields::JsonFields(const Json& object, std::string prefix)
    : m_object(object), m_prefix(std::move(prefix)) {
    if (!object.is_object()) {
        // A nested prefix ends in ".", which is dropped so that the object itself is named. An
        // empty prefix means the top-level record.
        const std::string self = m_prefix.empty() ? "record" : m_prefix.substr(0, m_prefix.size() - 1);
        throw RecordReadError::wrongKind(self, "an object", object);
    }
}

const Json& JsonFields::value(std::string_view key) const {
    const auto it = m_object.find(key);
    // A missing key reads as null, so callers cannot tell it from an explicit null.
    return it == m_object.end() ? kNull : *it;
}

const Json* JsonFields::present(std::string_view key, std::string_view expected,
                                bool (*accepts)(const Json&)) const {
    const Json& found = value(key);
    // Null means absence, not an error; only the required readers reject it.
    if (found.is_null())
        return nullptr;
    if (!accepts(found))
        failWrongKind(key, expected);
    return &found;
}

std::optional<qint64> JsonFields::integer(std::string_view key) const {
    const Json* found = present(key, "an integer", [](const Json& v) {
        // Unsigned values above qint64's maximum are rejected as the wrong kind rather than
        // wrapping. A float such as 3.0 is not accepted as an integer.
        return v.is_number_integer() &&
               (!v.is_number_unsigned() || v.get<quint64>() <= quint64(std::numeric_limits<qint64>::max()));
    });
    return found ? std::optional(found->get<qint64>()) : std::nullopt;
}

std::optional<QString> JsonFields::text(std::string_view key) const {
    const Json* found = present(key, "a text", [](const Json& v) { return v.is_string(); });
    return found ? std::optional(QString::fromStdString(found->get_ref<const std::string&>())) : std::nullopt;
}

std::optional<bool> JsonFields::boolean(std::string_view key) const {
    const Json* found = present(key, "a boolean", [](const Json& v) { return v.is_boolean(); });
    return found ? std::optional(found->get<bool>()) : std::nullopt;
}

std::optional<double> JsonFields::floating(std::string_view key) const {
    const Json* found =
        present(key, "a floating-point number", [](const Json& v) { return v.is_number_float(); });
    return found ? std::optional(found->get<double>()) : std::nullopt;
}

// A present text parsed by `parse`; a text that does not parse fails with a format error.
template <class Parse>
auto JsonFields::parsedText(std::string_view key, std::string_view expected, Parse parse) const
    -> decltype(parse(std::string_view())) {
    const Json* found = present(key, expected, [](const Json& v) { return v.is_string(); });
    if (!found)
        return std::nullopt;
    // The parser sees the raw text, so surrounding blanks make a date text fail.
    auto parsed = parse(found->get_ref<const std::string&>());
    if (!parsed)
        failBadFormat(key, expected);
    return parsed;
}

std::optional<QDateTime> JsonFields::dateTime(std::string_view key, DateForm form) const {
    return parsedText(key, dateFormName(form),
                      [form](std::string_view text) { return parseDateTime(text, form); });
}

QDateTime JsonFields::requiredDateTime(std::string_view key, DateForm form) const {
    // A missing or null value is reported as a wrong kind naming the expected form. Otherwise
    // dateTime either throws or returns a value, so the dereference below always has one.
    if (isNull(key))
        failWrongKind(key, dateFormName(form));
    return *dateTime(key, form);
}

std::optional<double> JsonFields::decimalText(std::string_view key) const {
    return parsedText(key, "a decimal number in a text",
                      [](std::string_view text) { return parseDecimal(text); });
}

std::optional<double> JsonFields::decimalOfTextForm(std::string_view key) const {
    // Unlike decimalText, this accepts any kind by parsing the value's text form, so 12.5 and
    // "12.5" agree.
    return parseDecimal(textForm(value(key)));
}

JsonFields JsonFields::object(std::string_view key) const {
    // A missing or non-object value throws from the constructor, naming this place.
    return JsonFields(value(key), place(key) + ".");
}

const Json& JsonFields::array(std::string_view key) const {
    const Json& found = value(key);
    // Unlike the scalar getters, a missing or null list is an error.
    if (!found.is_array())
        failWrongKind(key, "a list");
    return found;
}

void JsonFields::failWrongKind(std::string_view key, std::string_view expected) const {
    throw RecordReadError::wrongKind(place(key), expected, value(key));
}

void JsonFields::failBadFormat(std::string_view key, std::string_view expected) const {
    throw RecordReadError::badFormat(place(key), expected, value(key));
}

QList<Json> readJsonList(const Json& array, const std::string& place, bool objectsOnly) {
    if (!array.is_array())
        throw RecordReadError::wrongKind(place, "a list", array);
    QList<Json> elements;
    elements.reserve(static_cast<int>(array.size()));
    for (std::size_t i = 0; i < array.size(); ++i) {
        // With objectsOnly set, the first non-object element fails the whole list, and the error's
        // place carries that element's index.
        if (objectsOnly && !array[i].is_object())
            throw RecordReadError::wrongKind(place + "[" + std::to_string(i) + "]", "an object", array[i]);
        elements.append(array[i]);
    }
    return elements;
}
