/*
 * Rewrites dotted four-number addresses by reading each part with readNumber and printing it with
 * decimalText. Whenever the text is not taken up exactly, the input comes back as it was.
 */
#include "satlib/messages/network_address.h"

#include "satlib/messages/number_text.h"

#include <array>
#include <optional>

namespace Movanelib::Transactions::Messages {

namespace {

constexpr std::size_t kMaxNumberWidth = 3;
constexpr std::size_t kParts = 4;

bool isBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// One number the way "%03d" reads it: blanks skipped, then at most three characters of an
// optional sign and digits, at least one digit.
std::optional<int> readNumber(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    // The three-character window counts the sign: "-12" reads as -12, but in "1234" only "123" is
    // read, and the leftover "4" then fails the dot check.
    const std::size_t limit = std::min(text.size(), pos + kMaxNumberWidth);
    bool negative = false;
    if (pos < limit && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    int value = 0;
    const std::size_t start = pos;
    // At most three digits, so the value stays at or below 999 and cannot overflow.
    while (pos < limit && isDigit(text[pos]))
        value = value * 10 + (text[pos++] - '0');
    if (pos == start)
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace

std::string normalizeAddress(std::string_view text) {
    std::array<int, kParts> numbers{};
    std::size_t pos = 0;
    for (std::size_t i = 0; i < kParts; ++i) {
        if (i > 0) {
            if (pos >= text.size() || text[pos] != '.')
                return std::string(text);
            ++pos;
        }
        const std::optional<int> number = readNumber(text, pos);
        if (!number)
            return std::string(text);
        numbers[i] = *number;
    }
    // Anything left over, such as a trailing blank or a fifth part in "1.2.3.4.5", returns the
    // whole text unchanged.
    if (pos != text.size())
        return std::string(text);
    std::string result;
    for (std::size_t i = 0; i < kParts; ++i) {
        if (i > 0)
            result += '.';
        result += decimalText(numbers[i]);
    }
    return result;
}

} // namespace Movanelib::Transactions::Messages
