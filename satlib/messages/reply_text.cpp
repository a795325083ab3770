/*
 * Holds the text rules that every reply shares: cutting at a separator, recognising the device's
 * echo of a request, reading the session a line begins with, rewriting that session to six
 * characters and choosing the reply line out of one read. isEchoOf and selectReplyLine both rely
 * on isEchoLine. isEchoLine compares a cut line field by field with the RequestEcho built from the
 * request, and it compares numbers by value so that zero padding does not matter.
 */
#include "satlib/messages/reply_text.h"

#include "satlib/messages/number_text.h"

#include <algorithm>
#include <stdexcept>

namespace Movanelib::Transactions::Messages {

namespace {

// This is the same six characters the request line pads its session to, so a normalised reply
// session has the request's shape.
constexpr std::size_t kSessionWidth = 6;

// Every '\r' and '\n' is dropped, not only those at the end. This lets a request line that ends in
// a line feed compare equal to a line already cut at '\n'.
std::string withoutLineEnds(std::string_view text) {
    std::string result(text);
    std::erase_if(result, [](char c) { return c == '\r' || c == '\n'; });
    return result;
}

// A sign, an empty field or any non-digit makes the values unequal; "000007" equals 7. A digit run
// beyond 2147483647 throws std::out_of_range.
bool numericEquals(const std::string& field, std::int64_t expected) {
    return isNumericField(field) && numericFieldValue(field) == expected;
}

// Integer request fields are compared by value. Text fields are compared after line ends are
// dropped from the request's text. The matcher holds a reference to one cut field and is used at
// once.
struct EchoFieldMatcher {
    const std::string& echoed;
    bool operator()(std::int32_t value) const { return numericEquals(echoed, value); }
    bool operator()(std::string_view text) const { return echoed == withoutLineEnds(text); }
};

// The +2 accounts for the code and the session that come before the request's fields. For example,
// code 4, session 123 and two fields give an echo "4|000123|a|b" with four pieces.
bool isEchoLine(std::string_view line, const RequestEcho& request) {
    const std::vector<std::string> fields = cutText(line, '|');
    if (fields.size() != request.fields.size() + 2)
        return false;
    if (!numericEquals(fields[0], request.code) || !numericEquals(fields[1], request.numeroSessao))
        return false;
    for (std::size_t i = 0; i < request.fields.size(); ++i)
        if (!std::visit(EchoFieldMatcher{fields[i + 2]}, request.fields[i]))
            return false;
    return true;
}

} // namespace

// A byte-for-byte match with the request line is tried first. The field test then accepts echoes
// that differ only in number padding, and an over-long number counts as not an echo.
bool isEchoOf(std::string_view line, const RequestEcho& request) {
    if (line == withoutLineEnds(request.line))
        return true;
    try {
        return isEchoLine(line, request);
    } catch (const std::out_of_range&) {
        return false;
    }
}

// "000123|06000|Ok" gives 123. "-5|x" gives nothing because '-' is not a digit, and a line with no
// '|' or a session beyond 32 bits also gives nothing.
std::optional<std::int32_t> replySession(std::string_view line) {
    const std::size_t bar = line.find('|');
    if (bar == std::string_view::npos || !isNumericField(line.substr(0, bar)))
        return std::nullopt;
    try {
        return numericFieldValue(line.substr(0, bar));
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

// "a||b|" gives "a", "", "b", and "|a" gives "", "a". The loop stops once start reaches the end,
// so a trailing separator adds no empty piece.
std::vector<std::string> cutText(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            break;
        }
        pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// leadingInt32 runs before the '|' check, so a line without '|' is read whole and may throw
// invalid_argument first. "123|06000|Ok" becomes "000123|06000|Ok", and "-5|x" becomes "0000-5|x".
std::string normalizeReplyLine(std::string_view line) {
    const std::size_t bar = line.find('|');
    const std::int32_t session = leadingInt32(line.substr(0, bar));
    if (bar == std::string_view::npos)
        throw std::out_of_range("reply line without '|'");
    std::string result = zeroPadded(session, kSessionWidth);
    result.append(line.substr(bar));
    return result;
}

// Removing '\r' from each line lets CRLF reads work. "echo\nreply\n" counts as two lines because
// the final '\n' adds no piece. A single line is compared byte for byte with the request and means
// the answer has not come yet; three or more lines give nothing.
std::optional<std::string> selectReplyLine(std::string_view text, const RequestEcho& request) {
    std::vector<std::string> lines = cutText(text, '\n');
    for (std::string& line : lines)
        std::erase(line, '\r');
    if (lines.size() == 1) {
        if (lines[0] == withoutLineEnds(request.line))
            return std::nullopt;
        return lines[0];
    }
    if (lines.size() == 2 && isEchoLine(lines[0], request))
        return lines[1];
    return std::nullopt;
}

} // namespace Movanelib::Transactions::Messages
