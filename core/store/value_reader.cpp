/*
 * Decodes the store's byte format back into StoreValue, reading through a byte range it does not
 * own. Every primitive read goes through take, which checks the bytes left and moves the position,
 * so a read past the end throws Range instead of touching memory. readValue reads one tag byte and
 * calls itself for list elements and map values. It hands record bodies to the adapter registered
 * for the type id, passing this same reader so the adapter's reads share the position and depth
 * count.
 */
#include "core/store/value_reader.h"

#include "core/store/adapter_registry.h"
#include "core/store/store_error.h"
#include "core/store/value_tag.h"

#include <bit>

namespace store {
namespace {

// Deeper nesting than any session value needs; stops a damaged count from recursing forever.
constexpr int kMaxDepth = 64;

StoreError corrupt(const QString& what) {
    return storeError(StoreError::Code::Corrupt, what);
}

} // namespace

const char* ValueReader::take(qsizetype count) {
    // Compared as remaining against count, so a huge count cannot overflow m_pos + count.
    if (count < 0 || m_size - m_pos < count)
        throw storeError(StoreError::Code::Range, {});
    const char* start = m_data + m_pos;
    m_pos += count;
    return start;
}

std::uint8_t ValueReader::readByte() {
    return static_cast<std::uint8_t>(*take(1));
}

std::uint32_t ValueReader::readU32() {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(take(4));
    // Little-endian: bytes 04 03 02 01 give 0x01020304; the last byte is widened first so shifting
    // it by 24 stays unsigned.
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

std::int64_t ValueReader::readI64() {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(take(8));
    std::uint64_t bits = 0;
    // Walks from the last byte to the first, so byte 0 ends up least significant, mirroring
    // ValueWriter::writeI64.
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | bytes[i];
    return static_cast<std::int64_t>(bits);
}

QString ValueReader::readText() {
    const std::uint32_t size = readU32();
    const char* bytes = take(static_cast<qsizetype>(size));
    return QString::fromUtf8(bytes, static_cast<int>(size));
}

QDateTime ValueReader::readDateTime() {
    switch (static_cast<DateTimeSpec>(readByte())) {
    case DateTimeSpec::LocalWallClock: {
        const QDateTime wallClock = QDateTime::fromMSecsSinceEpoch(readI64(), Qt::UTC);
        // The stored milliseconds are the wall clock read as UTC; rebuilding the same date and
        // time as local time keeps 14:00 at 14:00 whatever the current zone.
        return QDateTime(wallClock.date(), wallClock.time(), Qt::LocalTime);
    }
    case DateTimeSpec::Utc:
        return QDateTime::fromMSecsSinceEpoch(readI64(), Qt::UTC);
    case DateTimeSpec::Offset: {
        // Read into a variable first: the order in which function arguments are evaluated is
        // unspecified, and the milliseconds must be read before the offset.
        const std::int64_t ms = readI64();
        // The offset was written as a u32; casting back to int32 restores negative offsets, so
        // -3600 round-trips.
        return QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, static_cast<std::int32_t>(readU32()));
    }
    case DateTimeSpec::Invalid:
        return {};
    }
    throw corrupt(QStringLiteral("Unknown date-time form"));
}

StoreValue ValueReader::readValue() {
    // Counts nesting across list, map and record reads; the 65th nested value throws.
    if (++m_depth > kMaxDepth)
        throw corrupt(QStringLiteral("Values nested too deeply"));
    // Its destructor lowers the depth on every exit, including exceptions, so one failed read does
    // not leave the count high.
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{m_depth};

    const std::uint8_t tag = readByte();
    switch (static_cast<ValueTag>(tag)) {
    case ValueTag::Null:
        return {};
    case ValueTag::Integer:
        return readI64();
    case ValueTag::Float:
        // The 8 bytes are the double's bit pattern, matching the writer's bit_cast.
        return std::bit_cast<double>(readI64());
    case ValueTag::False:
        return false;
    case ValueTag::True:
        return true;
    case ValueTag::Text:
        return readText();
    case ValueTag::DateTime:
        return readDateTime();
    case ValueTag::List: {
        const std::uint32_t count = readU32();
        StoreValue::List list;
        // Every element takes at least one byte: a damaged count cannot reserve too much.
        list.reserve(std::min<qsizetype>(count, m_size - m_pos));
        for (std::uint32_t i = 0; i < count; ++i)
            list.push_back(readValue());
        return list;
    }
    case ValueTag::Map: {
        const std::uint32_t count = readU32();
        StoreValue::Map map;
        map.reserve(std::min<qsizetype>(count, m_size - m_pos));
        for (std::uint32_t i = 0; i < count; ++i) {
            // The key is read into a variable before emplace_back, because the key's bytes come
            // before the value's and argument evaluation order is unspecified.
            QString key = readText();
            map.emplace_back(std::move(key), readValue());
        }
        return map;
    }
    case ValueTag::Record: {
        const std::uint32_t typeId = readU32();
        const TypeAdapter* adapter = m_adapters.byTypeId(static_cast<int>(typeId));
        if (adapter == nullptr)
            throw corrupt(QStringLiteral("No adapter is registered for type id %1").arg(typeId));
        // The adapter reads the rest of the record from this reader; a record it finds inside is
        // decoded by readValue again and counts toward the depth limit.
        return adapter->read(*this);
    }
    }
    // Reached for any tag byte outside the enum, for example 10 or 255.
    throw corrupt(QStringLiteral("Unknown value kind %1").arg(tag));
}

} // namespace store
