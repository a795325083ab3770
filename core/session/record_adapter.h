#pragma once

#include "core/session/field_conversions.h"
#include "core/store/type_adapter.h"
#include "core/store/value_reader.h"
#include "core/store/value_writer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace adapters {

// The one adapter mechanism of every stored record: a type id and a table of fields, each an
// index, how the field is stored and how a stored value becomes the field again.
// Layout of a stored record (after the type id the store writes): one byte, the number of
// fields; then per field its index byte and its value in the store's encoding.
template <class R> class RecordAdapter : public store::TypeAdapter {
public:
    struct Field {
        std::uint8_t index;
        std::function<store::StoreValue(const R&)> stored;
        std::function<void(R&, const store::StoreValue&)> restore;
    };
    struct Layout {
        int typeId;
        std::vector<Field> fields; // in index order
    };

    explicit RecordAdapter(Layout layout) : m_layout(std::move(layout)) {}

    int typeId() const override { return m_layout.typeId; }
    std::type_index recordType() const override { return typeid(R); }

    void write(store::ValueWriter& writer, const store::StoreValue& value) const override {
        const R* record = value.record<R>();
        if (record == nullptr)
            throw store::storeError(
                store::StoreError::Code::Type,
                QStringLiteral("The adapter of type id %1 was given another value").arg(typeId()));
        writer.writeByte(static_cast<std::uint8_t>(m_layout.fields.size()));
        for (const Field& field : m_layout.fields) {
            writer.writeByte(field.index);
            writer.writeValue(field.stored(*record));
        }
    }

    // Pairs are collected first: a later pair with the same index replaces an earlier one,
    // and a field whose index is missing is null.
    store::StoreValue read(store::ValueReader& reader) const override {
        const int count = reader.readByte();
        std::map<std::uint8_t, store::StoreValue> byIndex;
        for (int i = 0; i < count; ++i) {
            const std::uint8_t index = reader.readByte();
            byIndex[index] = reader.readValue();
        }
        R record{};
        for (const Field& field : m_layout.fields) {
            const auto found = byIndex.find(field.index);
            try {
                field.restore(record, found == byIndex.end() ? store::StoreValue() : found->second);
            } catch (const store::StoreError& error) {
                throw store::storeError(error.code(), QStringLiteral("Type id %1, field %2: %3")
                                                          .arg(typeId())
                                                          .arg(field.index)
                                                          .arg(QString::fromUtf8(error.what())));
            }
        }
        return store::StoreValue::fromRecord(std::move(record));
    }

    // Field builders, one per way of storing a field. A member of a base record (Payment's
    // IdAndName fields) converts to a member of R.
    template <class T>
    static Field field(std::uint8_t index, T R::*member, T (*restore)(const store::StoreValue&)) {
        return {index, [member](const R& r) { return storedOf(r.*member); },
                [member, restore](R& r, const store::StoreValue& v) { r.*member = restore(v); }};
    }
    static Field integer(std::uint8_t i, std::optional<qint64> R::*m) { return field(i, m, &integerOf); }
    static Field integerOrText(std::uint8_t i, std::optional<qint64> R::*m) {
        return field(i, m, &integerOrTextOf);
    }
    static Field floating(std::uint8_t i, std::optional<double> R::*m) { return field(i, m, &floatingOf); }
    static Field floatingOrText(std::uint8_t i, std::optional<double> R::*m) {
        return field(i, m, &floatingOrTextOf);
    }
    static Field boolean(std::uint8_t i, std::optional<bool> R::*m) { return field(i, m, &booleanOf); }
    static Field booleanOrText(std::uint8_t i, std::optional<bool> R::*m) {
        return field(i, m, &booleanOrTextOf);
    }
    static Field text(std::uint8_t i, std::optional<QString> R::*m) { return field(i, m, &textOf); }
    static Field dateTime(std::uint8_t i, std::optional<QDateTime> R::*m) { return field(i, m, &dateTimeOf); }
    static Field mapList(std::uint8_t i, QList<Json> R::*m) { return field(i, m, &mapListOf); }
    static Field list(std::uint8_t i, QList<Json> R::*m) { return field(i, m, &listOf); }
    template <class E> static Field recordList(std::uint8_t i, QList<E> R::*m) {
        return {i, [m](const R& r) { return storedRecordsOf(r.*m); },
                [m](R& r, const store::StoreValue& v) { r.*m = recordListOf<E>(v); }};
    }

private:
    Layout m_layout;
};

} // namespace adapters
