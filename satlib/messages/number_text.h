#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Decimal numbers of the device link, written and read without the process locale: the
// library lives inside host programs that set their own.
namespace Movanelib::Transactions::Messages {

// Plain decimal, a leading '-' when negative, no grouping.
std::string decimalText(std::int64_t value);

// Decimal right-aligned in at least `width` characters, filled with '0' on the left; the fill
// goes before a minus sign (-5 in 6 gives "0000-5") and a wider number is written whole.
std::string zeroPadded(std::int64_t value, std::size_t width);

// True when the field is not empty and holds ASCII digits only.
bool isNumericField(std::string_view field);

// Reads a numeric field (see isNumericField), leading zeros allowed. Throws std::out_of_range
// beyond 2147483647.
std::int32_t numericFieldValue(std::string_view field);

// Reads the integer a text begins with: leading white space, an optional sign, then digits
// up to the first byte that is not one. Throws std::invalid_argument without any digit and
// std::out_of_range beyond the 32-bit signed range.
std::int32_t leadingInt32(std::string_view text);

} // namespace Movanelib::Transactions::Messages
