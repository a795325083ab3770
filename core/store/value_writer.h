#pragma once

#include "core/store/store_value.h"

#include <QByteArray>

#include <cstdint>

namespace store {

class AdapterRegistry;

// Appends values in the store's own encoding (see value_tag.h) to a byte buffer. Records are
// written by the adapter registered for their type.
class ValueWriter final {
public:
    ValueWriter(QByteArray& out, const AdapterRegistry& adapters) : m_out(out), m_adapters(adapters) {}

    void writeByte(std::uint8_t byte);
    void writeU32(std::uint32_t value);
    void writeText(const QString& text);
    // Throws StoreError (Type) for a record whose type has no adapter.
    void writeValue(const StoreValue& value);

private:
    void writeI64(std::int64_t value);
    void writeDateTime(const QDateTime& dateTime);

    QByteArray& m_out;
    const AdapterRegistry& m_adapters;
};

} // namespace store
