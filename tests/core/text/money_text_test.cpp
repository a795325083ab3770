/*
 * Checks the pt-BR money writers. moneyText puts R$ and a no-break space before the amount, groups
 * thousands with points and writes two decimals after a comma. It rounds half away from zero on
 * the decimal value and drops the sign of an amount that rounds to zero. currencyText,
 * moneyTextJoined and moneyTextSpaced differ in where the symbol, the sign and the spaces go.
 */
#include "core/text/money_text.h"

#include "core/text/decimal_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Test texts write the no-break space as "~".
QString visible(const QString& text) {
    QString shown = text;
    // replace works in place on the local copy, so the caller's text is left unchanged.
    return shown.replace(QChar(0x00A0), QLatin1Char('~'));
}

TEST(MoneyTextTest, WritesPtBrCurrencyWithNoBreakSpace) {
    // -0.001 rounds to 0,00 and is written without a minus. Other negatives put the minus before
    // R$.
    const struct {
        double amount;
        const char* money;
    } cases[] = {
        {1234.5, "R$~1.234,50"},
        {0, "R$~0,00"},
        {2.675, "R$~2,68"},
        {1.005, "R$~1,01"},
        {999.995, "R$~1.000,00"},
        {100, "R$~100,00"},
        {1234567.891, "R$~1.234.567,89"},
        {-5, "-R$~5,00"},
        {-1234.5, "-R$~1.234,50"},
        {-0.001, "R$~0,00"},
        {0.1 + 0.2, "R$~0,30"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(visible(moneyText(c.amount)), QString::fromLatin1(c.money)) << c.amount;
}

TEST(MoneyTextTest, VariantsPutTheSymbolBeforeTheCurrencyForm) {
    // currencyText drops the symbol but keeps the no-break space, with the minus in front of that
    // space.
    EXPECT_EQ(visible(currencyText(1234.5)), QStringLiteral("~1.234,50"));
    EXPECT_EQ(visible(currencyText(-5)), QStringLiteral("-~5,00"));
    // moneyTextJoined puts the minus after R$, and moneyTextSpaced adds an ordinary space before
    // the no-break one.
    EXPECT_EQ(visible(moneyTextJoined(1234.5)), QStringLiteral("R$~1.234,50"));
    EXPECT_EQ(visible(moneyTextJoined(-5)), QStringLiteral("R$-~5,00"));
    EXPECT_EQ(visible(moneyTextSpaced(1234.5)), QStringLiteral("R$ ~1.234,50"));
    EXPECT_EQ(visible(moneyTextSpaced(0)), QStringLiteral("R$ ~0,00"));
}

TEST(MoneyTextTest, ValuesWithoutDigitsAreWrittenByName) {
    // NaN and infinity keep the symbol and sign layout but write their name in place of digits,
    // the same name that roundedDecimalText gives.
    EXPECT_EQ(visible(moneyText(std::numeric_limits<double>::quiet_NaN())), QStringLiteral("R$~NaN"));
    EXPECT_EQ(visible(moneyText(-std::numeric_limits<double>::infinity())), QStringLiteral("-R$~Infinity"));
    EXPECT_EQ(roundedDecimalText(std::numeric_limits<double>::infinity(), 2), "Infinity");
}

} // namespace
