/*
 * Converts between integers and decimal text without depending on the locale. decimalText and
 * zeroPadded print with std::to_chars. isNumericField, numericFieldValue and leadingInt32 read
 * digits, and the last two go through toInt32, which throws std::out_of_range for values beyond 32
 * bits.
 */
#include "satlib/messages/number_text.h"

#include <charconv>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace Movanelib::Transactions::Messages {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// White space as the C locale knows it.
bool isBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::int32_t toInt32(std::string_view digits, bool negative) {
    std::int64_t value = 0;
    for (const char c : digits) {
        value = value * 10 + (c - '0');
        // One past the maximum is allowed while reading so that "-2147483648" can be parsed.
        // Checking after every digit keeps the 64-bit sum from overflowing on long digit strings;
        // "2147483648" without a sign is rejected further down.
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1)
            throw std::out_of_range("number beyond the 32-bit range");
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min())
        throw std::out_of_range("number beyond the 32-bit range");
    return static_cast<std::int32_t>(value);
}

} // namespace

std::string decimalText(std::int64_t value) {
    // Enough for any 64-bit value, whose longest text is 20 characters including the sign.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string zeroPadded(std::int64_t value, std::size_t width) {
    std::string text = decimalText(value);
    if (text.size() < width)
        text.insert(0, width - text.size(), '0');
    return text;
}

bool isNumericField(std::string_view field) {
    // Empty text is not numeric; any sign, blank or other non-digit makes the field non-numeric
    // too.
    if (field.empty())
        return false;
    for (const char c : field)
        if (!isDigit(c))
            return false;
    return true;
}

std::int32_t numericFieldValue(std::string_view field) {
    // Read as non-negative; values above 2147483647 throw std::out_of_range.
    return toInt32(field, false);
}

std::int32_t leadingInt32(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    const std::size_t start = pos;
    while (pos < text.size() && isDigit(text[pos]))
        ++pos;
    // Throws std::invalid_argument when no digit follows the blanks and sign. Text after the
    // digits is ignored, so "42abc" gives 42.
    if (pos == start)
        throw std::invalid_argument("no number at the start of the text");
    return toInt32(text.substr(start, pos - start), negative);
}

} // namespace Movanelib::Transactions::Messages
