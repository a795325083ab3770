/*
 * Tests the helpers that build request lines and read numbers. buildRequestLine joins a command
 * code, a session number padded to at least six characters and a list of integer or text fields
 * with bars, and ends the line with a newline. isNumericField, numericFieldValue and leadingInt32
 * read digits under different rules.
 */
#include "satlib/messages/number_text.h"
#include "satlib/messages/request_line.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace Movanelib::Transactions::Messages;

// Padding applies to the whole text of the number: -5 is two characters, so four zeros give
// "0000-5"; seven digits pass unchanged.
TEST(RequestLineTest, PadsSessionNumberToSixCharactersAndNeverCutsIt) {
    const struct {
        std::int32_t session;
        const char* line;
    } cases[] = {
        {0, "4|000000\n"},        {42, "4|000042\n"}, {999999, "4|999999\n"},
        {1000000, "4|1000000\n"}, {-5, "4|0000-5\n"}, {1234567, "4|1234567\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(buildRequestLine(4, c.session, {}), c.line) << c.session;
}

TEST(RequestLineTest, WritesIntegersPlainAndTextsByteForByte) {
    EXPECT_EQ(buildRequestLine(7, 7, {std::string_view("abc"), std::int32_t{123}}), "7|000007|abc|123\n");
    // Bars and newlines inside texts are written as they are, so "a|b" is indistinguishable from
    // two fields.
    EXPECT_EQ(buildRequestLine(14, 1,
                               {std::string_view(""), std::int32_t{-3}, std::string_view("a|b"),
                                std::string_view("x\ny")}),
              "14|000001||-3|a|b|x\ny\n");
}

TEST(NumberTextTest, ReadsNumericFieldsAndLeadingNumbers) {
    // Only non-empty text made wholly of digits is numeric, so a sign or an inner space fails.
    EXPECT_TRUE(isNumericField("000042"));
    EXPECT_FALSE(isNumericField(""));
    EXPECT_FALSE(isNumericField("-5"));
    EXPECT_FALSE(isNumericField("4 2"));
    // Leading zeros are allowed, and values above 2147483647 throw out_of_range.
    EXPECT_EQ(numericFieldValue("000042"), 42);
    EXPECT_EQ(numericFieldValue("2147483647"), 2147483647);
    EXPECT_THROW(numericFieldValue("2147483648"), std::out_of_range);
    EXPECT_THROW(numericFieldValue("99999999999999999999"), std::out_of_range);

    // Leading spaces and a sign are taken, and reading stops at the first non-digit. A bare sign
    // or no digit throws invalid_argument.
    EXPECT_EQ(leadingInt32("  -5abc"), -5);
    EXPECT_EQ(leadingInt32("+7"), 7);
    // Written as -2147483647 - 1 because 2147483648 is not an int literal, so -2147483648 would
    // negate a wider type.
    EXPECT_EQ(leadingInt32("-2147483648"), -2147483647 - 1);
    EXPECT_THROW(leadingInt32("abc"), std::invalid_argument);
    EXPECT_THROW(leadingInt32("-"), std::invalid_argument);
    EXPECT_THROW(leadingInt32("2147483648"), std::out_of_range);
}

} // namespace
