#include "core/text/decimal_text.h"
#include "core/text/exact_decimal.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(ExactDecimalTest, ADoubleIsTakenAtItsDecimalValueAndRoundedHalfAwayFromZero) {
    const struct {
        double value;
        std::int64_t cents;
    } cases[] = {
        {26.9, 2690},
        {2.675, 268},
        {1.005, 101},
        {147.325, 14733},
        {-0.005, -1},
        {-2.675, -268},
        {0.004, 0},
        {-0.004, 0},
        {0.0, 0},
        {1e21, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Money::of(c.value).units(), c.cents) << shortestDecimalText(c.value);
    EXPECT_EQ(Quantity::of(0.150).units(), 1500);
    EXPECT_EQ(UnitPrice::of(30.999).units(), 30999);
}

TEST(ExactDecimalTest, AnItemsAmountIsItsQuantityTimesItsPriceToTheCentHalfUp) {
    const struct {
        double quantity;
        double price;
        std::int64_t cents;
    } cases[] = {
        {0.150, 26.90, 404},   // 4.035; in binary 4.0349999…, which lost the cent
        {0.250, 49.90, 1248},  // 12.475
        {0.250, 29.90, 748},   // 7.475
        {0.750, 49.90, 3743},  // 37.425
        {0.125, 9.99, 125},    // 1.24875
        {3.000, 30.999, 9300}, // 92.997
        {0.001, 4.99, 0},      // 0.00499
        {0.001, 5.0, 1},       // 0.005
        {2, 32.90, 6580},      {1, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(itemAmount(Quantity::of(c.quantity), UnitPrice::of(c.price)).units(), c.cents)
            << c.quantity << " x " << c.price;
    EXPECT_EQ(itemAmount(Quantity::of(-0.150), UnitPrice::of(26.90)).units(), -404);
}

TEST(ExactDecimalTest, ReadsDecimalTextsWithAPointOnly) {
    EXPECT_EQ(Money::parse(QStringLiteral("12.5")), Money::fromUnits(1250));
    EXPECT_EQ(Money::parse(QStringLiteral("0.105")), Money::fromUnits(11));
    EXPECT_EQ(Money::parse(QStringLiteral("-3")), Money::fromUnits(-300));
    for (const char* text : {"", "12,50", " 1.00", "abc", "1.0.0"})
        EXPECT_EQ(Money::parse(QString::fromUtf8(text)), std::nullopt) << text;
}

TEST(ExactDecimalTest, WritesItsPlacesAndConvertsToTheDoubleWhoseShortestTextItIs) {
    EXPECT_EQ(Money::fromUnits(1250).text(), "12.50");
    EXPECT_EQ(Money::fromUnits(-5).text(), "-0.05");
    EXPECT_EQ(Money::fromUnits(-12345).text(), "-123.45");
    EXPECT_EQ(Quantity::fromUnits(10000).text(), "1.0000");
    EXPECT_EQ(UnitPrice::fromUnits(30999).text(), "30.999");
    for (std::int64_t cents : {404LL, 1996LL, 14733LL, 1LL, -7LL, 123456789012LL})
        EXPECT_EQ(roundedDecimalText(Money::fromUnits(cents).toDouble(), 2), Money::fromUnits(cents).text());
    EXPECT_EQ(shortestDecimalText(Money::fromUnits(1996).toDouble()), "19.96");
}

TEST(ExactDecimalTest, AddsAndComparesExactly) {
    Money sum;
    for (int i = 0; i < 10; ++i)
        sum += Money::of(0.1);
    EXPECT_EQ(sum, Money::of(1.0));
    EXPECT_EQ(Money::of(19.96) - Money::of(4.04), Money::of(15.92));
    EXPECT_LT(Money::of(4.03), Money::of(4.04));
    EXPECT_EQ(-Money::of(1.5), Money::of(-1.5));
}

} // namespace
