/*
 * Checks the DanfeUtils helpers: money in Brazilian style with dot thousands, comma decimals and a
 * no-break space after the symbol; plain numbers with trailing zeros dropped; dates written day
 * first; access keys split into groups of four. Inputs that are not numbers or dates raise
 * ReceiptError.
 */
#include "core/receipts/danfe_utils.h"
#include "core/receipts/receipt_error.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Rounding to two places works on the decimal text: 0.125 gives 0,13 and 2.675 gives 2,68, where a
// binary double holding 2.675 sits just below it and would round to 2,67.
TEST(DanfeUtilsTest, FormatsMoneyAndNumbersOnTheDecimalValue) {
    const struct {
        const char* value;
        const char* money;
        const char* number;
    } cases[] = {
        {"1234.5", "R$\u00a01.234,50", "1234.5"},
        {"0.00", "R$\u00a00,00", "0"},
        {"1.0000", "R$\u00a01,00", "1"},
        {"2.5000", "R$\u00a02,50", "2.5"},
        {"0.125", "R$\u00a00,13", "0.13"},
        {"1500", "R$\u00a01.500,00", "1500"},
        {"2.675", "R$\u00a02,68", "2.68"},
        {"-5", "-R$\u00a05,00", "-5"},
        {"1234567.891", "R$\u00a01.234.567,89", "1234567.89"},
    };
    for (const auto& c : cases) {
        const QString value = QString::fromUtf8(c.value);
        EXPECT_EQ(DanfeUtils::formatMoneyMilhar(value, QStringLiteral("R$")), QString::fromUtf8(c.money))
            << c.value;
        EXPECT_EQ(DanfeUtils::formatNumber(value), QString::fromUtf8(c.number)) << c.value;
    }
}

TEST(DanfeUtilsTest, RejectsWhatIsNotANumberOrADate) {
    // Only a dot is taken as the decimal mark, so "12,5" fails, and "nan" fails too.
    for (const char* value : {"", "12,5", "abc", "nan", "1.2.3"}) {
        EXPECT_THROW(DanfeUtils::formatMoneyMilhar(QString::fromUtf8(value), QStringLiteral("R$")),
                     ReceiptError);
        EXPECT_THROW(DanfeUtils::formatNumber(QString::fromUtf8(value)), ReceiptError);
    }
    // A date needs year-first order and a time part; a day-first form, a bare digit run and month
    // 13 all fail.
    for (const char* value : {"", "05/06/2024", "2024-13-01T00:00:00", "20240605"})
        EXPECT_THROW(DanfeUtils::formatDate(QString::fromUtf8(value)), ReceiptError) << value;
}

// A time with an offset is shown in UTC, so 22:30:15 at -03:00 becomes 01:30:15 the next day; a
// time with no offset, or with Z, is shown as written, and fractional seconds are dropped.
TEST(DanfeUtilsTest, FormatsDatesInTheirOwnClockOrInUtc) {
    const struct {
        const char* value;
        const char* expected;
    } cases[] = {
        {"2024-06-05T14:30:15", "05/06/2024 14:30:15"},
        {"2024-06-05 09:05:01.120", "05/06/2024 09:05:01"},
        {"2024-06-05T22:30:15-03:00", "06/06/2024 01:30:15"},
        {"2024-06-05T14:30:15Z", "05/06/2024 14:30:15"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DanfeUtils::formatDate(QString::fromUtf8(c.value)), QString::fromUtf8(c.expected))
            << c.value;
}

// A 44-digit key becomes 11 groups joined by 10 spaces, so 44 + 10 = 54 characters; a short last
// group stays short, and empty input stays empty.
TEST(DanfeUtilsTest, SplitsKeysIntoGroupsOfFour) {
    EXPECT_EQ(DanfeUtils::splitByLength(QStringLiteral("ABCDEFGH")), QStringLiteral("ABCD EFGH"));
    EXPECT_EQ(DanfeUtils::splitByLength(QStringLiteral("ABCDEF")), QStringLiteral("ABCD EF"));
    EXPECT_EQ(DanfeUtils::splitByLength(QString()), QString());
    const QString key = QStringLiteral("35240608238299000129599000123450000012345678");
    const QString grouped = DanfeUtils::splitByLength(key);
    EXPECT_EQ(grouped.size(), 54);
    EXPECT_EQ(grouped.split(QLatin1Char(' ')).size(), 11);
    EXPECT_EQ(QString(grouped).remove(QLatin1Char(' ')), key);
}

} // namespace
