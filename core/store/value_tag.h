#pragma once

#include <cstdint>

namespace store {

// The byte in front of every encoded value, telling its kind. Stored in box files: never
// renumber, only add.
enum class ValueTag : std::uint8_t {
    Null = 0,
    Integer = 1, // 8 bytes, little-endian two's complement
    Float = 2,   // 8 bytes, little-endian IEEE 754 double
    False = 3,
    True = 4,
    Text = 5,     // u32 byte count, then UTF-8
    DateTime = 6, // u8 time spec (DateTimeSpec), then its fields
    List = 7,     // u32 count, then the values
    Map = 8,      // u32 count, then per entry a text key (u32 + UTF-8) and a value
    Record = 9,   // u32 type id, then the adapter's layout
};

// How a date-time is kept: a local wall-clock time keeps its wall clock (milliseconds as if
// it were UTC), so it reads back the same after a change of time zone or daylight saving.
enum class DateTimeSpec : std::uint8_t {
    LocalWallClock = 0, // i64 ms
    Utc = 1,            // i64 ms since the epoch
    Offset = 2,         // i64 ms since the epoch, i32 offset in seconds
    Invalid = 3,        // nothing follows
};

} // namespace store
