#pragma once

#include "core/text/json.h"

#include <chrono>
#include <optional>
#include <string>

namespace standin {

// Texts the backend writes, independent of the process locale.

// An amount as a decimal text with two decimals ("25.50"), the backend's form for prices and totals.
std::string decimalText(double value, int decimals = 2);
// The number in a JSON number or a numeric text; nothing for anything else.
std::optional<double> numberOf(const Json& value);
// The integer in a JSON integer or a text of digits; nothing for anything else.
std::optional<long long> integerOf(const Json& value);
// A time in Brasília (UTC-3, no daylight saving), "2024-03-05T14:07:09.120-03:00".
std::string timeText(std::chrono::system_clock::time_point when);
inline std::string nowText() {
    return timeText(std::chrono::system_clock::now());
}
// The instant of "yyyy-MM-ddTHH:mm[:ss[.fraction]]" followed by "Z", "±hh:mm" or nothing; a
// text without a zone is a Brasília wall-clock time, as the backend reads what clients send
// without one. Nothing for any other text.
std::optional<std::chrono::system_clock::time_point> instantOf(const std::string& text);
// The day ("2024-03-05") at the start of a date-time text in any of the forms the client sends.
std::string dayOf(const std::string& dateTime);
// The member `key` of an object when it is a text, else "".
std::string textOf(const Json& object, const std::string& key);
// The text with ASCII letters in lower case (searches ignore their case).
std::string lowerAscii(std::string text);
// A new random session token (hexadecimal).
std::string newToken();

} // namespace standin
