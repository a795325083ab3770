#pragma once

#include "core/receipts/receipt_error.h"
#include "core/text/json.h"

#include <QString>

#include <optional>
#include <vector>

// Reading the receipt model's records from a converted XML tree, and writing them back.
namespace danfe {

// A field "as read": the text, or nothing when its key is absent.
using Text = std::optional<QString>;

// The entry `key` of `object`, or null when absent.
const Json& entry(const Json& object, const char* key);
bool has(const Json& object, const char* key);
// Fails unless `value` is an object; `record` names it in the message.
void requireObject(const Json& value, const char* record);
// A text field: the text, or nothing when absent or null; fails on an object or an array.
Text readText(const Json& object, const char* key);
Json toJson(const Text& text);

// A nested record: nothing when absent or null; fails when the value is not an object.
template <class Record> std::optional<Record> readRecord(const Json& object, const char* key) {
    const Json& value = entry(object, key);
    if (value.is_null())
        return std::nullopt;
    return Record::fromMap(value);
}

// A repeatable element: one record per occurrence for an array, one record for a single element.
template <class Record> std::vector<Record> readList(const Json& value) {
    std::vector<Record> records;
    if (!value.is_array())
        return {Record::fromMap(value)};
    for (const Json& item : value)
        records.push_back(Record::fromMap(item));
    return records;
}

template <class Record> Json toJson(const std::optional<Record>& record) {
    return record ? record->toMap() : Json();
}

} // namespace danfe

namespace danfe {
// The JSON text of a record's map.
inline QString jsonText(const Json& map) {
    return QString::fromStdString(map.dump());
}
} // namespace danfe
