#pragma once

#include "core/records/json_read.h"
#include "core/store/store_error.h"
#include "core/store/store_value.h"

#include <QList>

#include <optional>

// How a stored value becomes a record field when a record is read back. Each throws
// store::StoreError (Type) for a value of a kind the field cannot take; null gives null.
namespace adapters {

// Exactly the kind, or null.
std::optional<qint64> integerOf(const store::StoreValue& value);
std::optional<double> floatingOf(const store::StoreValue& value);
std::optional<bool> booleanOf(const store::StoreValue& value);
std::optional<QString> textOf(const store::StoreValue& value);
std::optional<QDateTime> dateTimeOf(const store::StoreValue& value);

// An integer, or a text parsed as a decimal integer (null when it is not one).
std::optional<qint64> integerOrTextOf(const store::StoreValue& value);
// A floating-point number; an integer is converted, a text parsed as a decimal number (null
// when it is not one).
std::optional<double> floatingOrTextOf(const store::StoreValue& value);
// A boolean; a text gives true exactly when it is "true".
std::optional<bool> booleanOrTextOf(const store::StoreValue& value);

// A list (required) whose elements are all maps with text keys, copied in order.
QList<Json> mapListOf(const store::StoreValue& value);
// A list (required), its elements taken as they are.
QList<Json> listOf(const store::StoreValue& value);
// A list (required) of records of type R.
template <class R> QList<R> recordListOf(const store::StoreValue& value);

// The stored form of a field.
template <class T> store::StoreValue storedOf(const std::optional<T>& field) {
    return field ? store::StoreValue(*field) : store::StoreValue();
}
store::StoreValue storedOf(const QList<Json>& list);
template <class R> store::StoreValue storedRecordsOf(const QList<R>& records) {
    store::StoreValue::List list;
    for (const R& record : records)
        list.push_back(store::StoreValue::fromRecord(record));
    return list;
}

// The type error of a stored value that a field cannot take.
store::StoreError wrongKind(const store::StoreValue& value, const char* expected);
const store::StoreValue::List& requiredList(const store::StoreValue& value);

template <class R> QList<R> recordListOf(const store::StoreValue& value) {
    QList<R> records;
    for (const store::StoreValue& element : requiredList(value)) {
        const R* record = element.record<R>();
        if (record == nullptr)
            throw wrongKind(element, "record");
        records.append(*record);
    }
    return records;
}

} // namespace adapters
