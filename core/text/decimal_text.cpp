#include "core/text/decimal_text.h"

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
    const std::string exact = shortestDecimalText(std::fabs(value));
    const std::size_t point = exact.find('.');
    std::string whole = exact.substr(0, point);
    std::string fraction = exact.substr(point + 1);
    fraction.resize(std::max<std::size_t>(fraction.size(), static_cast<std::size_t>(decimals) + 1), '0');
    const bool roundUp = fraction[static_cast<std::size_t>(decimals)] >= '5';
    std::string digits = whole + fraction.substr(0, static_cast<std::size_t>(decimals));
    if (roundUp)
        incrementDigits(digits);
    const std::size_t wholeLength = digits.size() - static_cast<std::size_t>(decimals);
    std::string text = digits.substr(0, wholeLength);
    if (decimals > 0)
        text += '.' + digits.substr(wholeLength);
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    return (std::signbit(value) && !zero ? "-" : "") + text;
}
