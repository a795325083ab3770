#pragma once

// Records of the application's data model, read from the backend's JSON answers. Every record
// (one header per record in this folder) follows the same style, which screens use directly:
//
// - a plain struct whose public fields carry the record's field names exactly as the backend spells
//   them (snake_case, with its few odd names kept: `payment_metod_id`, `isSale`);
// - every scalar field is std::optional, nullopt being null. fromJson fills the stated defaults, but
//   a record rebuilt by a store adapter holds null in the fields that adapter does not keep; lists
//   are plain QList, empty rather than null;
// - kinds: integer -> qint64, floating point -> double, text -> QString (decimal amounts the backend
//   sends as texts stay texts), boolean -> bool, date-time -> QDateTime (Qt::LocalTime for wall-clock
//   values, Qt::UTC for instants), a JSON object or free-form list element -> Json
//   (nlohmann::ordered_json, which keeps the backend's key order);
// - `static R fromJson(const Json&)` reads one JSON object and a free function reads a JSON array of
//   them; both throw RecordReadError, never anything else, on input of the wrong kind or format;
// - named accessors (satModel, paymentMethodName, ...) are const member functions returning a field;
//   where an accessor has its field's name (`amount`), the field itself is the accessor;
// - records compare equal when every field does.
//
// The strict readers below are the one mechanism every record reads through: a value that is present
// must already have the field's kind (an integer field refuses 10.0 and "10", a text field refuses a
// number, a floating-point field refuses the integer literal 10); a missing key and JSON null both
// read as null.

#include "core/records/backend_date_time.h"
#include "core/text/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Why a JSON answer could not be read into a record: the place of the offending value ("sale_items[2]
// .qty") and what was expected there. The message never quotes a value whose kind was wrong (it may
// be a secret); it quotes texts that failed a date or decimal format.
class RecordReadError final : public std::runtime_error {
public:
    enum class Kind { WrongKind, BadFormat };

    static RecordReadError wrongKind(std::string_view place, std::string_view expected, const Json& found);
    static RecordReadError badFormat(std::string_view place, std::string_view expected, const Json& found);

    Kind kind() const { return m_kind; }
    const std::string& place() const { return m_place; }

    // The same failure seen from an enclosing value: `outer` is prefixed to the place.
    RecordReadError within(std::string_view outer) const;

private:
    RecordReadError(Kind kind, std::string place, std::string detail);

    Kind m_kind;
    std::string m_place;
    std::string m_detail;
};

// How a date-time text is read.
enum class DateForm {
    LocalPattern, // "yyyy-MM-ddTHH:mm:ss.SSS", local wall-clock time, any zone designator ignored
    AsWritten,    // the same text with the zone designator it was written with (parseLocalPatternAsWritten)
    LocalDay,     // "yyyy-MM-dd", local midnight
    Iso,          // ISO 8601: an instant in UTC with a zone designator, local time without one
};

// The text form of any JSON value, as the backend's values are written into texts: a text is itself,
// an integer its decimal digits, a floating-point number its shortest decimal text with at least one
// decimal (12.5, 25.0), true/false, "null" for null (and for a missing key), compact JSON otherwise.
std::string textForm(const Json& value);

// Reads the fields of one JSON object. `prefix` names the object in error places ("customer.").
class JsonFields final {
public:
    // Throws a wrong-kind error when `object` is not a JSON object.
    explicit JsonFields(const Json& object, std::string prefix = {});
    // The fields refer to the object, which must outlive them.
    explicit JsonFields(Json&& object, std::string prefix = {}) = delete;

    const Json& json() const { return m_object; }
    // The value under `key`; JSON null when the key is missing.
    const Json& value(std::string_view key) const;
    bool isNull(std::string_view key) const { return value(key).is_null(); }
    std::string place(std::string_view key) const { return m_prefix + std::string(key); }

    std::optional<qint64> integer(std::string_view key) const;
    std::optional<QString> text(std::string_view key) const;
    std::optional<bool> boolean(std::string_view key) const;
    // A JSON number written with a point or an exponent; the integer literal 10 is refused.
    std::optional<double> floating(std::string_view key) const;
    // Null stays null; a value of another kind than text, or a text that does not fit, fails.
    std::optional<QDateTime> dateTime(std::string_view key, DateForm form) const;
    // As dateTime, and a missing key or null fails too.
    QDateTime requiredDateTime(std::string_view key, DateForm form) const;
    // A JSON text holding a decimal number ("10.00"); null stays null, a JSON number fails.
    std::optional<double> decimalText(std::string_view key) const;
    // The value's text form read as a decimal number: 25, 25.5 and "25.50" all read; nullopt when the
    // text form is not a decimal number.
    std::optional<double> decimalOfTextForm(std::string_view key) const;
    // The JSON object under `key`, which must be present.
    JsonFields object(std::string_view key) const;
    // The JSON array under `key`, which must be present.
    const Json& array(std::string_view key) const;

    [[noreturn]] void failWrongKind(std::string_view key, std::string_view expected) const;
    [[noreturn]] void failBadFormat(std::string_view key, std::string_view expected) const;

private:
    // The value under `key` when it is of the accepted kind, nullptr when it is null; any other kind
    // fails with a wrong-kind error expecting `expected`.
    const Json* present(std::string_view key, std::string_view expected, bool (*accepts)(const Json&)) const;
    template <class Parse>
    auto parsedText(std::string_view key, std::string_view expected, Parse parse) const
        -> decltype(parse(std::string_view()));

    const Json& m_object;
    std::string m_prefix;
};

// Reads every element of a JSON array, which must all be objects, with Record::fromJson, keeping the
// order; the first failing element fails the whole list with its index in the place. `place` names
// the array in errors (empty for a top-level list).
template <class Record> QList<Record> readRecordList(const Json& array, const std::string& place = {}) {
    if (!array.is_array())
        throw RecordReadError::wrongKind(place.empty() ? "list" : place, "a list", array);
    QList<Record> records;
    records.reserve(static_cast<int>(array.size()));
    for (std::size_t i = 0; i < array.size(); ++i) {
        const std::string elementPlace = place + "[" + std::to_string(i) + "]";
        if (!array[i].is_object())
            throw RecordReadError::wrongKind(elementPlace, "an object", array[i]);
        try {
            records.append(Record::fromJson(array[i]));
        } catch (const RecordReadError& error) {
            throw error.within(elementPlace);
        }
    }
    return records;
}

// The elements of a JSON array as they are; with `objectsOnly` every element must be an object.
QList<Json> readJsonList(const Json& array, const std::string& place, bool objectsOnly);
