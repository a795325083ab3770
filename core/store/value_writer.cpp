/*
 * Encodes StoreValue into the store's byte format by appending to a caller-owned QByteArray.
 * writeValue writes one tag byte per value, then its payload, recursing into lists and maps.
 * Records go through the adapter found by their C++ type, which writes its own fields through this
 * same writer. Integers are little-endian, matching ValueReader.
 */
#include "core/store/value_writer.h"

#include "core/store/adapter_registry.h"
#include "core/store/store_error.h"
#include "core/store/value_tag.h"

#include <bit>

namespace store {
namespace {

void tag(ValueWriter& writer, ValueTag t) {
    writer.writeByte(static_cast<std::uint8_t>(t));
}

} // namespace

void ValueWriter::writeByte(std::uint8_t byte) {
    m_out.append(static_cast<char>(byte));
}

void ValueWriter::writeU32(std::uint32_t value) {
    // Least significant byte first: 0x01020304 is appended as 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8)
        writeByte(static_cast<std::uint8_t>(value >> shift));
}

void ValueWriter::writeI64(std::int64_t value) {
    // Through the unsigned form, so a negative value writes its two's-complement bytes: -1 becomes
    // eight 0xFF bytes.
    const auto bits = static_cast<std::uint64_t>(value);
    for (int shift = 0; shift < 64; shift += 8)
        writeByte(static_cast<std::uint8_t>(bits >> shift));
}

void ValueWriter::writeText(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // The count is in UTF-8 bytes, not UTF-16 units: "é" is one unit but two bytes.
    writeU32(static_cast<std::uint32_t>(utf8.size()));
    m_out.append(utf8);
}

void ValueWriter::writeDateTime(const QDateTime& dateTime) {
    if (!dateTime.isValid()) {
        // Only the spec byte is written; the reader returns a default QDateTime for it.
        writeByte(static_cast<std::uint8_t>(DateTimeSpec::Invalid));
        return;
    }
    switch (dateTime.timeSpec()) {
    case Qt::LocalTime:
        writeByte(static_cast<std::uint8_t>(DateTimeSpec::LocalWallClock));
        // Keeps the wall clock, not the instant: 14:00 local is stored as the milliseconds of
        // 14:00 UTC, so a later change of zone reads back 14:00.
        writeI64(QDateTime(dateTime.date(), dateTime.time(), Qt::UTC).toMSecsSinceEpoch());
        return;
    case Qt::UTC:
        writeByte(static_cast<std::uint8_t>(DateTimeSpec::Utc));
        writeI64(dateTime.toMSecsSinceEpoch());
        return;
    default: // a fixed offset, or a named zone kept as its offset at that instant
        writeByte(static_cast<std::uint8_t>(DateTimeSpec::Offset));
        writeI64(dateTime.toMSecsSinceEpoch());
        // A negative offset such as -3600 is stored as its unsigned bit pattern; the reader casts
        // it back to int32.
        writeU32(static_cast<std::uint32_t>(dateTime.offsetFromUtc()));
        return;
    }
}

void ValueWriter::writeValue(const StoreValue& value) {
    switch (value.kind()) {
    case StoreValue::Kind::Null:
        tag(*this, ValueTag::Null);
        return;
    case StoreValue::Kind::Integer:
        tag(*this, ValueTag::Integer);
        writeI64(*value.integer());
        return;
    case StoreValue::Kind::Float:
        tag(*this, ValueTag::Float);
        // Stores the double's exact bits, so a float like 5.0 keeps its kind and value on reading.
        writeI64(std::bit_cast<std::int64_t>(*value.floating()));
        return;
    case StoreValue::Kind::Bool:
        // A boolean is its tag alone, with no payload bytes.
        tag(*this, *value.boolean() ? ValueTag::True : ValueTag::False);
        return;
    case StoreValue::Kind::Text:
        tag(*this, ValueTag::Text);
        writeText(*value.text());
        return;
    case StoreValue::Kind::DateTime:
        tag(*this, ValueTag::DateTime);
        writeDateTime(*value.dateTime());
        return;
    case StoreValue::Kind::List:
        tag(*this, ValueTag::List);
        writeU32(static_cast<std::uint32_t>(value.list()->size()));
        for (const auto& element : *value.list())
            writeValue(element);
        return;
    case StoreValue::Kind::Map:
        tag(*this, ValueTag::Map);
        writeU32(static_cast<std::uint32_t>(value.map()->size()));
        for (const auto& [key, element] : *value.map()) {
            writeText(key);
            writeValue(element);
        }
        return;
    case StoreValue::Kind::Record: {
        // The adapter is looked up before the tag is written, so a missing adapter throws before
        // any byte of this value is appended; bytes already written for enclosing values stay in
        // the buffer.
        const TypeAdapter* adapter = m_adapters.byRecordType(*value.recordType());
        if (adapter == nullptr)
            throw storeError(StoreError::Code::Type,
                             QStringLiteral("No adapter is registered for the record's type (%1)")
                                 .arg(QString::fromLatin1(value.recordType()->name())));
        tag(*this, ValueTag::Record);
        // The type id follows the tag, so the reader can find the same adapter before the record's
        // bytes.
        writeU32(static_cast<std::uint32_t>(adapter->typeId()));
        adapter->write(*this, value);
        return;
    }
    }
}

} // namespace store
