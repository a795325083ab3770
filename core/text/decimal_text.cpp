#include "core/text/decimal_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Length of the run of digits starting at `pos`.
std::size_t digitRun(std::string_view text, std::size_t pos) {
    std::size_t end = pos;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return end - pos;
}

bool isDecimalSyntax(std::string_view text) {
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        ++pos;
    const std::size_t whole = digitRun(text, pos);
    pos += whole;
    std::size_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        fraction = digitRun(text, pos + 1);
        pos += 1 + fraction;
    }
    if (whole == 0 && fraction == 0)
        return false;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            ++pos;
        const std::size_t exponent = digitRun(text, pos);
        if (exponent == 0)
            return false;
        pos += exponent;
    }
    return pos == text.size();
}

// Adds one unit in the last place to a run of decimal digits ("199" -> "200", "99" -> "100").
void incrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// A decimal number as its significant digits (no leading zero) and where its point stands
// among them: 0 before the first, beyond their count with zeros to fill. No digits is zero.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    long long point = 0;
};

// The digits of a text parseDecimal reads, its exponent applied. Zero is zero whatever its
// exponent, which is then not even read: zero alone may carry one too large to read, or one that
// would pad its digits up to it. Any other value a double holds has its point within a few
// hundred places of its digits, so its exponent is read whole and moves the point within reach.
DecimalDigits digitsOf(std::string_view text) {
    DecimalDigits number;
    std::size_t pos = 0;
    if (text[pos] == '+' || text[pos] == '-')
        number.negative = text[pos++] == '-';
    const std::size_t whole = digitRun(text, pos);
    number.digits = text.substr(pos, whole);
    number.point = static_cast<long long>(whole);
    pos += whole;
    if (pos < text.size() && text[pos] == '.') {
        const std::size_t fraction = digitRun(text, pos + 1);
        number.digits += text.substr(pos + 1, fraction);
        pos += 1 + fraction;
    }
    const std::size_t first = number.digits.find_first_not_of('0');
    if (first == std::string::npos)
        return {};
    number.point -= static_cast<long long>(first);
    number.digits.erase(0, first);
    if (pos < text.size()) { // the exponent: 'e', an optional sign and digits
        std::string_view exponentText = text.substr(pos + 1);
        if (exponentText.front() == '+')
            exponentText.remove_prefix(1);
        long long exponent = 0;
        std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
        number.point += exponent;
    }
    return number;
}

// `number` rounded half away from zero at its digit `decimals` places after the point, written
// as plain digits with "." and at least one digit before it; zero carries no sign.
std::string roundedText(const DecimalDigits& number, int decimals) {
    const long long kept = number.point + decimals; // digits up to the rounding place
    const auto available = static_cast<long long>(number.digits.size());
    std::string digits;
    if (kept > 0) {
        digits = number.digits.substr(0, static_cast<std::size_t>(std::min(kept, available)));
        digits.resize(static_cast<std::size_t>(kept), '0');
    }
    if (kept >= 0 && kept < available && number.digits[static_cast<std::size_t>(kept)] >= '5')
        incrementDigits(digits);
    const auto width = static_cast<std::size_t>(decimals) + 1;
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    const std::size_t wholeLength = digits.size() - static_cast<std::size_t>(decimals);
    std::string text = digits.substr(0, wholeLength);
    if (decimals > 0)
        text += '.' + digits.substr(wholeLength);
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    return (number.negative && !zero ? "-" : "") + text;
}

} // namespace

std::string shortestDecimalText(double value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    if (text.find('.') == std::string::npos)
        text += ".0";
    return text;
}

QString shortestDecimalQText(double value) {
    return QString::fromStdString(shortestDecimalText(value));
}

std::optional<double> parseDecimal(std::string_view text) {
    if (!isDecimalSyntax(text))
        return std::nullopt;
    // from_chars refuses a leading '+', which the syntax above allows.
    std::string_view body = text.front() == '+' ? text.substr(1) : text;
    double value = 0;
    const auto result = std::from_chars(body.data(), body.data() + body.size(), value);
    if (result.ec != std::errc() || result.ptr != body.data() + body.size() || std::isinf(value))
        return std::nullopt;
    return value;
}

std::optional<double> parseDecimal(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return parseDecimal(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

double roundedDecimal(double value, int decimals) {
    return parseDecimal(roundedDecimalText(value, decimals)).value_or(value);
}

std::string roundedDecimalText(double value, int decimals) {
    if (!std::isfinite(value))
        return shortestDecimalText(value);
    return roundedText(digitsOf(shortestDecimalText(value)), decimals);
}

std::optional<std::string> roundedDecimalText(std::string_view text, int decimals) {
    // A value beyond a double is refused here as parseDecimal refuses it, and a value a double
    // holds has its point within a few hundred places of its digits.
    if (!parseDecimal(text))
        return std::nullopt;
    return roundedText(digitsOf(text), decimals);
}
