/*
 * Checks how DiscountedSale::spread takes a sale total below the items' summed net amounts and
 * spreads the difference over the items in whole cents. Each case checks every item's discount and
 * subtotal. It also checks that the subtotals add up exactly to the sale's total, and that the
 * sale's discount is the items' own discounts plus the spread amount.
 */
#include "core/controllers/discounted_sale.h"

#include <gtest/gtest.h>

namespace {

// The subtotal is left as the raw double product: 0.125 x 9.99 gives 1.24875, which the spread
// counts as 1.25.
Json item(double qty, double price, double discount) {
    return Json{{"item_type", "Product"}, {"item_id", 1},
                {"price", price},         {"qty", qty},
                {"discount", discount},   {"subtotal", qty * price - discount}};
}

// The discount and subtotal of each item after the spread.
using Amounts = std::vector<std::pair<double, double>>;

struct Case {
    const char* name;
    Json items;
    double total;
    Amounts expected;
    double discount;
};

TEST(DiscountedSaleTest, SpreadsTheGeneralDiscountInCentsByNetAmountWithTheRemainderOnTheLargest) {
    const Case cases[] = {
        {"a row by weight among others: 0.125 x 9.99 counts as 1.25",
         Json{item(2, 10.0, 1.0), item(1, 5.5, 0), item(0.125, 9.99, 0)},
         19 + 5.5 + 0.125 * 9.99 - 10.0,
         {{8.39, 11.61}, {2.13, 3.37}, {0.48, 0.77}},
         11.0},
        {"0.150 x 26.90 counts as 4.04 (4.035), not the 4.03 of binary fractions",
         Json{item(0.150, 26.90, 0), item(1, 10.0, 0)},
         13.04,
         {{0.28, 3.76}, {0.72, 9.28}},
         1.0},
        {"equal rows: the cent left over goes to the first",
         Json{item(1, 1.0, 0), item(1, 1.0, 0), item(1, 1.0, 0)},
         2.0,
         {{0.34, 0.66}, {0.33, 0.67}, {0.33, 0.67}},
         1.0},
        {"a courtesy row keeps nothing to share",
         Json{item(1, 0.0, 0), item(3, 12.5, 2.5)},
         30.0,
         {{0.0, 0.0}, {7.5, 30.0}},
         7.5},
        {"courtesies only: nothing to take off",
         Json{item(1, 0.0, 0), item(2, 0.0, 0)},
         0.0,
         {{0.0, 0.0}, {0.0, 0.0}},
         0.0},
        {"the whole sale given away",
         Json{item(1, 7.0, 0), item(1, 3.0, 1.0)},
         0.0,
         {{7.0, 0.0}, {3.0, 0.0}},
         10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DiscountedSale sale = DiscountedSale::spread(c.items, Money::of(c.total));
        ASSERT_EQ(sale.items.size(), c.expected.size());
        Money subtotals;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_DOUBLE_EQ(sale.items[i]["discount"].get<double>(), c.expected[i].first) << i;
            EXPECT_DOUBLE_EQ(sale.items[i]["subtotal"].get<double>(), c.expected[i].second) << i;
            subtotals += Money::of(sale.items[i]["subtotal"].get<double>());
        }
        // The item subtotals add up to the total exactly, with no cent lost to the split.
        EXPECT_EQ(subtotals, sale.total);
        EXPECT_EQ(sale.discount, Money::of(c.discount));
    }
}

TEST(DiscountedSaleTest, TheItemsKeepTheirOtherKeysInOrder) {
    const Json items{item(0.125, 9.99, 0), item(1, 20.0, 0)};
    // Net amounts 1.25 and 20.00 make 21.25, so 5.00 is spread: 0.29 and 4.70, with the cent left
    // going to the 20.00 row. That gives subtotals of 0.96 and 15.29.
    const DiscountedSale sale = DiscountedSale::spread(items, Money::of(16.25));
    EXPECT_EQ(sale.total, Money::of(16.25));
    EXPECT_EQ(sale.items[0].dump(),
              R"({"item_type":"Product","item_id":1,"price":9.99,"qty":0.125,"discount":0.29,)"
              R"("subtotal":0.96})");
    EXPECT_DOUBLE_EQ(sale.items[1]["subtotal"].get<double>(), 15.29);
}

} // namespace
