#include "core/text/decimal_text.h"
#include "core/text/exact_decimal.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

TEST(ExactDecimalTest, ADoubleIsTakenAtItsDecimalValueAndRoundedHalfAwayFromZero) {
    // 2.675 and 1.005 round up even though their doubles lie just below the half, and -0.005 goes
    // to -1, away from zero. 1e21, NaN and infinity all give 0 units through of().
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
    // 0.150 becomes 1500 and 30.999 becomes 30999, which fixes four places for Quantity and three
    // for UnitPrice.
    EXPECT_EQ(Quantity::of(0.150).units(), 1500);
    EXPECT_EQ(UnitPrice::of(30.999).units(), 30999);
}

TEST(ExactDecimalTest, AnItemsAmountIsItsQuantityTimesItsPriceToTheCentHalfUp) {
    // The product is exact in ten-millionths before the cent is rounded. For example, 0.150 ×
    // 26.90 is 1500 × 26900 = 40,350,000 ten-millionths, which is 4.035 and rounds half up to 404
    // cents.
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
    // itemAmount returns an optional; every case here fits, so it is dereferenced directly.
    for (const auto& c : cases)
        EXPECT_EQ(itemAmount(Quantity::of(c.quantity), UnitPrice::of(c.price))->units(), c.cents)
            << c.quantity << " x " << c.price;
    // A negative quantity gives the mirrored amount: -4.035 rounds away from zero to -404.
    EXPECT_EQ(itemAmount(Quantity::of(-0.150), UnitPrice::of(26.90))->units(), -404);
}

// Ten-millionths of a real in 64 bits: the item rule holds up to quantity × price units of
// 9,223,372,036,854,775,807, some R$ 922 billion.
TEST(ExactDecimalTest, AnItemsAmountBeyondTheSixtyFourBitUnitsCannotBeRead) {
    // 1 × 922337203685.477 is 10,000 × 922,337,203,685,477 = 9,223,372,036,854,770,000 units,
    // which fits under the int64 maximum of 9,223,372,036,854,775,807. A price of .478 adds 10,000
    // more units and passes it.
    const struct {
        double quantity;
        double price;
        std::optional<std::int64_t> cents;
    } cases[] = {
        {1, 922337203685.477, 92233720368548},   // at the limit
        {1, 922337203685.478, std::nullopt},     // one unit past it
        {1000000, 922337.203, 92233720300000},   // at it with a large quantity
        {1000000, 922337.204, std::nullopt},     // past it
        {1, 1000000000000.00, std::nullopt},     // a price that wrapped into -R$ 844 bi
        {1, 922337203685477.00, std::nullopt},   // one that wrapped into -R$ 0,58
        {-1, 922337203685.477, -92233720368548}, // the same bound below zero
        {1, 1e300, std::nullopt},                // a price beyond the units themselves
        {1e300, 1, std::nullopt},                // a quantity beyond them
        {1, std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {std::numeric_limits<double>::infinity(), 1, std::nullopt},
    };
    for (const auto& c : cases) {
        // This overload takes the doubles directly, so NaN, infinity and 1e300 come back as
        // nullopt rather than as units.
        const std::optional<Money> amount = itemAmount(c.quantity, c.price);
        EXPECT_EQ(amount ? std::optional(amount->units()) : std::nullopt, c.cents)
            << shortestDecimalText(c.quantity) << " x " << shortestDecimalText(c.price);
    }
}

TEST(ExactDecimalTest, CheckedSumsRefuseWhatDoesNotFit) {
    constexpr std::int64_t top = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t bottom = std::numeric_limits<std::int64_t>::min();
    // plus and minus return nullopt instead of wrapping at either end of int64.
    EXPECT_EQ(Money::fromUnits(top - 1).plus(Money::fromUnits(1)), Money::fromUnits(top));
    EXPECT_EQ(Money::fromUnits(top).plus(Money::fromUnits(1)), std::nullopt);
    EXPECT_EQ(Money::fromUnits(bottom + 1).minus(Money::fromUnits(1)), Money::fromUnits(bottom));
    EXPECT_EQ(Money::fromUnits(bottom).minus(Money::fromUnits(1)), std::nullopt);
    // Zero minus the int64 minimum fails because that value has no positive int64 counterpart.
    EXPECT_EQ(Money::fromUnits(0).minus(Money::fromUnits(bottom)), std::nullopt);

    // CheckedSum takes optional amounts. Once an addition overflows or a nullopt is added, value()
    // stays nullopt even if later terms would bring the total back into range.
    CheckedSum<2> sum;
    sum += Money::fromUnits(top);
    // top plus -1 is top - 1, so a negative term right after the maximum still fits.
    sum += Money::fromUnits(-1);
    EXPECT_EQ(sum.value(), Money::fromUnits(top - 1));
    sum += Money::fromUnits(2);
    sum += Money::fromUnits(-5); // once past the units, the sum stays unreadable
    EXPECT_EQ(sum.value(), std::nullopt);
    CheckedSum<2> withAnUnreadableAmount;
    withAnUnreadableAmount += std::nullopt;
    withAnUnreadableAmount += Money::fromUnits(1);
    EXPECT_EQ(withAnUnreadableAmount.value(), std::nullopt);

    // The nearest double to this value is 92233720368547760, which times 100 passes the int64
    // maximum. parse likewise refuses a 21-digit text.
    EXPECT_EQ(Money::tryOf(92233720368547758.0), std::nullopt);
    EXPECT_EQ(Money::tryOf(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
    EXPECT_EQ(Money::parse(QStringLiteral("100000000000000000000")), std::nullopt);
}

// A text is rounded once, on its own digits: its nearest double would round a second time, as
// "32.904999999999999" reads as the double whose shortest text is 32.905.
TEST(ExactDecimalTest, ReadsDecimalTextsWithAPointOnlyRoundedOnceOnTheirOwnDigits) {
    // +0.005 rounds to 1 cent and -0.004 to 0. The exponent form is rounded on the same digits as
    // its positional spelling. An empty text, a comma, a leading space, letters and a second point
    // are all refused.
    const struct {
        const char* text;
        std::optional<std::int64_t> cents;
    } cases[] = {
        {"12.5", 1250},
        {"0.105", 11},
        {"-3", -300},
        {"32.904999999999999", 3290},
        {"32.905", 3291},
        {"-32.904999999999999", -3290},
        {"3.2904999999999999e1", 3290},
        {"+0.005", 1},
        {"-0.004", 0},
        {"", std::nullopt},
        {"12,50", std::nullopt},
        {" 1.00", std::nullopt},
        {"abc", std::nullopt},
        {"1.0.0", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<Money> read = Money::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(read ? std::optional(read->units()) : std::nullopt, c.cents) << c.text;
    }
    // UnitPrice rounds at three places, so 30.9994999… keeps 30.999 because its fourth digit is 4.
    EXPECT_EQ(UnitPrice::parse(QStringLiteral("30.99949999999999999"))->units(), 30999);
}

TEST(ExactDecimalTest, WritesItsPlacesAndConvertsToTheDoubleWhoseShortestTextItIs) {
    // text() writes exactly the type's places with a point, and puts a leading minus and zero
    // before a small negative amount such as -0.05.
    EXPECT_EQ(Money::fromUnits(1250).text(), "12.50");
    EXPECT_EQ(Money::fromUnits(-5).text(), "-0.05");
    EXPECT_EQ(Money::fromUnits(-12345).text(), "-123.45");
    EXPECT_EQ(Quantity::fromUnits(10000).text(), "1.0000");
    EXPECT_EQ(UnitPrice::fromUnits(30999).text(), "30.999");
    for (std::int64_t cents : {404LL, 1996LL, 14733LL, 1LL, -7LL, 123456789012LL})
        EXPECT_EQ(roundedDecimalText(Money::fromUnits(cents).toDouble(), 2), Money::fromUnits(cents).text());
    // 1996 cents converts to the double whose shortest text is 19.96, not to one of its
    // neighbours.
    EXPECT_EQ(shortestDecimalText(Money::fromUnits(1996).toDouble()), "19.96");
}

TEST(ExactDecimalTest, AddsAndComparesExactly) {
    // A default Money is zero. Each of the ten additions is exactly 10 cents, so the sum is
    // exactly 1.00 where ten doubles of 0.1 would not be.
    Money sum;
    for (int i = 0; i < 10; ++i)
        sum += Money::of(0.1);
    EXPECT_EQ(sum, Money::of(1.0));
    EXPECT_EQ(Money::of(19.96) - Money::of(4.04), Money::of(15.92));
    EXPECT_LT(Money::of(4.03), Money::of(4.04));
    EXPECT_EQ(-Money::of(1.5), Money::of(-1.5));
}

} // namespace
