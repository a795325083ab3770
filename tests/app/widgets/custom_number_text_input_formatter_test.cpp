/*
 * Checks the formatter that reduces typed text to its digits and places the decimal comma by
 * variant. Money puts the comma before the last two digits and Weight before the last three, and
 * fewer digits than that show without one. Each case passes formatEditUpdate the same previous
 * value "9,99" with the typed text as the new one, then checks the text shown and that the caret
 * ends after it. A second test installs the formatter on a real QLineEdit and types into the
 * middle of its text.
 */
#include "app/widgets/custom_number_text_input_formatter.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

using widgets::CustomNumberTextInputFormatter;
using Variant = CustomNumberTextInputFormatter::Variant;

namespace {

struct Case {
    Variant variant;
    const char* typed;
    const char* shown;
};

class CustomNumberTextInputFormatterTest : public ::testing::TestWithParam<Case> {};

TEST_P(CustomNumberTextInputFormatterTest, KeepsDigitsAndPlacesTheComma) {
    const Case& c = GetParam();
    const CustomNumberTextInputFormatter formatter(c.variant);
    // Both edits carry caret 1 and only the new text varies between cases, yet the result's caret
    // is always expected at the end.
    const auto result =
        formatter.formatEditUpdate({QStringLiteral("9,99"), 1}, {QString::fromUtf8(c.typed), 1});
    EXPECT_EQ(result.text, QString::fromUtf8(c.shown));
    EXPECT_EQ(result.caret, result.text.size());
}

// Money "12345" keeps all digits with the comma two from the end, giving "123,45". "1,2" loses its
// own comma, and the digits 12 become ",12". Leading zeros stay, currency signs and separators go,
// and Weight "1500" becomes "1,500".
INSTANTIATE_TEST_SUITE_P(
    Cases, CustomNumberTextInputFormatterTest,
    ::testing::Values(Case{Variant::Money, "5", "5"}, Case{Variant::Money, "50", ",50"},
                      Case{Variant::Money, "500", "5,00"}, Case{Variant::Money, "12345", "123,45"},
                      Case{Variant::Money, "0012", "00,12"}, Case{Variant::Money, "1,2", ",12"},
                      Case{Variant::Money, "R$\u00a01.234,56", "1234,56"}, Case{Variant::Money, "", ""},
                      Case{Variant::Weight, "5", "5"}, Case{Variant::Weight, "50", "50"},
                      Case{Variant::Weight, "500", ",500"}, Case{Variant::Weight, "1500", "1,500"}));

TEST(CustomNumberTextInputFormatterFieldTest, TypingInTheMiddleMovesTheCaretToTheEnd) {
    QLineEdit field;
    CustomNumberTextInputFormatter::install(&field, Variant::Money);
    QTest::keyClicks(&field, QStringLiteral("1234"));
    EXPECT_EQ(field.text(), QStringLiteral("12,34"));
    // Position 1 lies between "1" and "2", so typing "9" makes the digits 19234, shown as
    // "192,34".
    field.setCursorPosition(1);
    QTest::keyClicks(&field, QStringLiteral("9"));
    EXPECT_EQ(field.text(), QStringLiteral("192,34"));
    EXPECT_EQ(field.cursorPosition(), field.text().size());
}

} // namespace
