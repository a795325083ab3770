/*
 * Pins down the decimal text helpers by example. shortestDecimalText writes the fewest digits that
 * read back as the same double, with a point and at least one decimal, in positional form even at
 * 1e21 and 1e-7, and writes NaN and infinities by name. parseDecimal reads only plain decimal
 * numbers with an optional sign, point and exponent, and does so alike from std::string_view and
 * QString. roundedDecimalText and roundedDecimal round half away from zero at a given number of
 * places, from a double or from a text's own digits.
 */
#include "core/text/decimal_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(DecimalTextTest, WritesShortestTextWithAtLeastOneDecimal) {
    // 0.1 + 0.2 keeps every digit needed to tell that sum from 0.3, while 2.675 comes out as 2.675
    // because that is the shortest text naming its double.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1, "1.0"},
        {12.5, "12.5"},
        {100, "100.0"},
        {0.1, "0.1"},
        {-3.25, "-3.25"},
        {0, "0.0"},
        {2.675, "2.675"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e21, "1000000000000000000000.0"},
        {0.000001, "0.000001"},
        {1e-7, "0.0000001"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shortestDecimalText(c.value), c.text) << c.text;
    // The QString form gives the same digits as the std::string form.
    EXPECT_EQ(shortestDecimalQText(25.5), QStringLiteral("25.5"));
}

TEST(DecimalTextTest, ShortestTextReadsBackAsTheSameNumber) {
    // The list includes the smallest subnormal and the largest finite double, and equality is
    // exact with no tolerance.
    for (double value : {0.1, 1.0 / 3, 123456.789, 5e-324, 1.7976931348623157e308, -2.5e-10})
        EXPECT_EQ(parseDecimal(shortestDecimalText(value)), value) << shortestDecimalText(value);
}

TEST(DecimalTextTest, ParsesDecimalNumbersWithAPoint) {
    // Leading zeros, a trailing zero, a point with no digits on one side, an explicit plus and an
    // exponent in either letter case are all accepted.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12.5", 12.5}, {"10", 10}, {"12.50", 12.5}, {"-3", -3},       {"+5", 5},
        {".5", 0.5},    {"5.", 5},  {"1e3", 1000},   {"2.5E-1", 0.25}, {"0001.10", 1.1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseDecimal(std::string_view(c.text)), c.value) << c.text;
        // Both overloads are checked on every case so the std::string_view and QString paths
        // agree.
        EXPECT_EQ(parseDecimal(QString::fromLatin1(c.text)), c.value) << c.text;
    }
}

// Refused: the names that shortestDecimalText writes for NaN and infinity, comma separators,
// surrounding space, trailing text, incomplete exponents, a bare sign or point, a value beyond
// double range such as 1e400, hexadecimal, doubled points or signs, and digits outside ASCII.
TEST(DecimalTextTest, RefusesAnythingElse) {
    for (const char* text :
         {"",   "nan", "NaN", "inf", "Infinity", "-inf",  "12,5", "1.234,56", "12.5x", " 12.5", "12.5 ",
          "1e", "1e+", "-",   ".",   "+",        "1e400", "0x10", "1..2",     "--1",   "١٢"}) {
        EXPECT_FALSE(parseDecimal(std::string_view(text))) << text;
        // fromUtf8 keeps the non-ASCII digits as their own characters in the QString case.
        EXPECT_FALSE(parseDecimal(QString::fromUtf8(text))) << text;
    }
}

TEST(DecimalTextTest, RoundsTheDecimalValueHalfAwayFromZero) {
    // The double 2.675 lies just below 2.675, yet it is expected to round to 2.68, so rounding
    // works on the decimal value the double names and not on its binary value; -0.004 gives 0.00
    // with no minus, and 999.995 carries into a new digit.
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {2.675, 2, "2.68"},
        {1.005, 2, "1.01"},
        {0.125, 2, "0.13"},
        {-0.005, 2, "-0.01"},
        {-2.675, 2, "-2.68"},
        {999.995, 2, "1000.00"},
        {0.004, 2, "0.00"},
        {-0.004, 2, "0.00"},
        {1234.5, 2, "1234.50"},
        {2.5, 0, "3"},
        {1e21, 2, "1000000000000000000000.00"},
        {0.333, 1, "0.3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roundedDecimalText(c.value, c.decimals), c.text) << c.value;
        // roundedDecimal must equal the double that the expected text reads as, so the number and
        // the text stay in step.
        EXPECT_EQ(roundedDecimal(c.value, c.decimals), std::stod(c.text)) << c.value;
    }
}

// The same rounding on a text's own digits, whatever a double would make of them.
TEST(DecimalTextTest, RoundsADecimalTextOnItsOwnDigits) {
    // 32.904999999999999 gives 32.90 on its own digits even though its nearest double would give
    // 32.91. The exponent is applied to the digits first: 15e-3 is 0.015, which rounds to 0.02. A
    // huge exponent on zero still gives zero, and a comma or 1e400 gives nullopt.
    const struct {
        const char* text;
        int decimals;
        std::optional<std::string> rounded;
    } cases[] = {
        {"32.904999999999999", 2, "32.90"},
        {"32.905", 2, "32.91"},
        {"-32.905", 2, "-32.91"},
        {"30.99949999999999999", 3, "30.999"},
        {"999.995", 2, "1000.00"},
        {".5", 0, "1"},
        {"1.5e2", 0, "150"},
        {"15e-3", 2, "0.02"},
        {"-0.004", 2, "0.00"},
        {"0e99999999999999999999", 2, "0.00"},
        {"00012.345", 2, "12.35"},
        {"12,5", 2, std::nullopt},
        {"1e400", 2, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundedDecimalText(std::string_view(c.text), c.decimals), c.rounded) << c.text;
}

} // namespace
