#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

// Decimal numbers as texts, independent of the process locale: "." is the only decimal mark.

// The shortest text that reads back as the same double, in plain notation (never an exponent), with
// at least one digit after the point: 1.0, 12.5, 0.1, -3.25. NaN and the infinities give "NaN",
// "Infinity" and "-Infinity".
std::string shortestDecimalText(double value);
QString shortestDecimalQText(double value);

// Reads a decimal number written as [+-]digits[.digits][e[+-]digits] (".5" and "5." are accepted).
// Anything else gives nullopt: the empty text, blanks anywhere, a decimal comma ("12,5"), trailing
// junk, "nan", "inf", and a value too large for a double.
std::optional<double> parseDecimal(std::string_view text);
std::optional<double> parseDecimal(const QString& text);

// The decimal value of `value` (its shortest text) rounded half away from zero to `decimals` digits
// after the point, as plain digits with "." (2.675 -> "2.68", 1.005 -> "1.01", -0.005 -> "-0.01").
// A result that rounds to zero carries no sign. NaN and the infinities give their shortest texts.
std::string roundedDecimalText(double value, int decimals);
// `text`, a decimal number as parseDecimal reads it, rounded the same way on its own digits, never
// through a double: "32.904999999999999" gives "32.90", where the double nearest to it, whose
// shortest text is 32.905, gives "32.91". Nothing for a text parseDecimal refuses. Read at once,
// in a time and a memory bounded by the text's length whatever its exponent: zero is zero even as
// "0e999999999999999999".
std::optional<std::string> roundedDecimalText(std::string_view text, int decimals);
// The same rounding as a number: 147.325 (stored as 147.32499…) rounds to 147.33.
double roundedDecimal(double value, int decimals);
