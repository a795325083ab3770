/*
 * Converts between values and the texts the backend exchanges without depending on the process
 * locale. Numbers go through std::to_chars and std::from_chars, and times are ISO 8601 texts at a
 * fixed UTC-3 offset. Small JSON and ASCII helpers and a random token generator complete the set.
 * The functions share no state except the random device behind newToken().
 */
#include "tools/backend/wire_format.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>

namespace standin {

// Fixed notation through to_chars, which ignores the locale: 25.5 with 2 decimals gives "25.50".
// If to_chars fails, the result is "0.00" whatever `decimals` is.
std::string decimalText(double value, int decimals) {
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, decimals);
    return error == std::errc() ? std::string(buffer.data(), end) : std::string("0.00");
}

std::optional<double> numberOf(const Json& value) {
    if (value.is_number())
        return value.get<double>();
    if (!value.is_string())
        return std::nullopt;
    const std::string text = value.get<std::string>();
    double parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole text must parse, so "12.5" gives 12.5 while "12.5x", " 12.5" or "" give nothing.
    // from_chars also refuses a leading '+'.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return parsed;
}

std::optional<long long> integerOf(const Json& value) {
    if (value.is_number_integer())
        return value.get<long long>();
    if (!value.is_string())
        return std::nullopt;
    const std::string text = value.get<std::string>();
    long long parsed = 0;
    // A JSON float such as 3.0 is not taken as an integer. A text must be an optional '-' and
    // digits that fit in long long: "007" gives 7, and "1e3" or an overflowing text gives nothing.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return parsed;
}

std::string timeText(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    // Shifting the instant back three hours and formatting it as UTC yields the UTC-3 wall clock:
    // 17:07:09.120Z becomes 14:07:09.120-03:00.
    const auto now = when - hours(3);
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    std::array<char, 40> buffer{};
    const std::size_t length = std::strftime(buffer.data(), buffer.size(), "%Y-%m-%dT%H:%M:%S", &parts);
    std::string text(buffer.data(), length);
    // Adding 1000 and dropping the first digit pads to three digits: 7 becomes "1007", then "007".
    const std::string ms = std::to_string(1000 + millis).substr(1);
    return text + "." + ms + "-03:00";
}

std::optional<std::chrono::system_clock::time_point> instantOf(const std::string& text) {
    using namespace std::chrono;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, consumed = 0;
    // %n counts the characters read, so exactly 16 means every field had full width.
    // "2024-3-05T14:07" stops at 15 and is refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d%n", &year, &month, &day, &hour, &minute, &consumed) !=
            5 ||
        consumed != 16)
        return std::nullopt;
    std::size_t at = 16;
    int second = 0;
    milliseconds fraction{0};
    const auto digit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    if (at < text.size() && text[at] == ':') {
        if (!digit(at + 1) || !digit(at + 2))
            return std::nullopt;
        second = (text[at + 1] - '0') * 10 + (text[at + 2] - '0');
        at += 3;
        if (at < text.size() && text[at] == '.') {
            // Fraction digits weigh 100, 10 and 1 ms. From the fourth digit on, scale is 0, so
            // those digits are read but add nothing: ".1234" gives 123 ms.
            int scale = 100;
            for (++at; digit(at); ++at, scale /= 10)
                fraction += milliseconds((text[at] - '0') * scale);
        }
    }
    // With no zone, the text is read as UTC-3.
    minutes offset = -hours(3);
    if (at < text.size() && text[at] == 'Z') {
        offset = minutes(0);
        ++at;
    } else if (at + 6 == text.size() && (text[at] == '+' || text[at] == '-') && text[at + 3] == ':' &&
               digit(at + 1) && digit(at + 2) && digit(at + 4) && digit(at + 5)) {
        const minutes size = hours((text[at + 1] - '0') * 10 + (text[at + 2] - '0')) +
                             minutes((text[at + 4] - '0') * 10 + (text[at + 5] - '0'));
        // "+05:30" gives 330 minutes and "-03:00" gives -180.
        offset = text[at] == '-' ? -size : size;
        at += 6;
    }
    const year_month_day date{std::chrono::year(year), std::chrono::month(unsigned(month)),
                              std::chrono::day(unsigned(day))};
    // Requiring every character to be used refuses trailing text and a malformed zone, and
    // date.ok() refuses days such as February 30.
    if (at != text.size() || !date.ok() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    // Subtracting the offset turns wall time into UTC: 14:07 at -03:00 gives 17:07Z.
    return sys_days(date) + hours(hour) + minutes(minute) + seconds(second) + fraction - offset;
}

std::string dayOf(const std::string& dateTime) {
    // The first ten characters are taken unchecked, and a shorter text comes back whole.
    return dateTime.substr(0, 10);
}

std::string textOf(const Json& object, const std::string& key) {
    if (!object.is_object())
        return {};
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::string lowerAscii(std::string text) {
    // Only A to Z change, so the bytes of multi-byte UTF-8 characters stay as they are.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string newToken() {
    // The device is opened on the first call and shared by all later ones. Each of the 40
    // characters takes one draw modulo 16.
    static std::random_device source;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string token;
    for (int i = 0; i < 40; ++i)
        token += kHex[source() % 16];
    return token;
}

} // namespace standin
