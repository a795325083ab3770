#pragma once

#include "core/store/store_value.h"

#include <QByteArray>

#include <cstdint>

namespace store {

class AdapterRegistry;

// Reads values written by ValueWriter from a byte range it does not own. Every read checks
// the bytes left: a value cut short throws StoreError (Range, "Not enough bytes available."),
// an unknown kind or type id throws StoreError (Corrupt).
class ValueReader final {
public:
    ValueReader(const char* data, qsizetype size, const AdapterRegistry& adapters)
        : m_data(data), m_size(size), m_adapters(adapters) {}
    ValueReader(const QByteArray& bytes, const AdapterRegistry& adapters)
        : ValueReader(bytes.constData(), bytes.size(), adapters) {}
    // The reader keeps pointing into the bytes, which must outlive it.
    ValueReader(QByteArray&& bytes, const AdapterRegistry& adapters) = delete;

    std::uint8_t readByte();
    std::uint32_t readU32();
    QString readText();
    StoreValue readValue();

    bool atEnd() const { return m_pos == m_size; }

private:
    std::int64_t readI64();
    QDateTime readDateTime();
    const char* take(qsizetype count);

    const char* m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
    int m_depth = 0;
    const AdapterRegistry& m_adapters;
};

} // namespace store
