/*
 * Tests of the sales cart's rules, driven only through its public calls: merging of repeated
 * items, quantity and discount steps that keep each row's subtotal at quantity × price less its
 * discount, courtesy rows, cart totals, and the refusal of any row or total whose amount does not
 * fit the 64-bit money units. Two helpers add a product or a service with the argument order the
 * cart's add expects. Table-driven cases build a fresh cart for each case, so no state carries
 * from one case to the next.
 */
#include "app/views/sales/cart.h"
#include "support/print_money.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace {

using sales::Cart;
using sales::CartRow;

// Adds a product named after its id. The defaults are one unit from a stock of ten, not sold by
// weight, and no courtesy id.
void addProduct(Cart& cart, qint64 id, double price, double quantity = 1, double available = 10,
                std::optional<bool> byWeight = false) {
    // Argument order as add takes it: name, quantity, price, id, kind, courtesy id, stock,
    // by-weight flag.
    cart.add(QStringLiteral("Produto %1").arg(id), quantity, price, id, CartRow::kProduct, 0, available,
             byWeight);
}

// Adds one unit of a service. Services carry no stock, so zero is passed; the courtesy id is the
// free item that applyCourtesy turns the row into.
void addService(Cart& cart, qint64 id, double price, qint64 courtesy = 0) {
    cart.add(QStringLiteral("Serviço %1").arg(id), 1, price, id, CartRow::kService, courtesy, 0, false);
}

// Each case fills an empty cart and lists the row quantities it must end with. Because the whole
// vector is compared, a wrong number of rows fails as well.
struct MergeCase {
    const char* name;
    std::function<void(Cart&)> fill;
    std::vector<double> quantities; // of the rows, in order
};

TEST(CartTest, RowsMergeOnlyForTheSameKindIdAndPriceAndNeverByWeight) {
    const MergeCase cases[] = {
        {"same product twice",
         [](Cart& c) {
             addProduct(c, 1, 10);
             addProduct(c, 1, 10);
         },
         {2}},
        {"product and service sharing an id",
         [](Cart& c) {
             // Same id but a different kind keeps the rows apart, so the id alone never merges.
             addProduct(c, 7, 10);
             addService(c, 7, 50);
         },
         {1, 1}},
        {"weight product twice",
         [](Cart& c) {
             // Weighed rows never merge: each weighing stays its own row with its own quantity.
             addProduct(c, 3, 49.9, 0.5, 3.5, true);
             addProduct(c, 3, 49.9, 0.25, 3.5, true);
         },
         {0.5, 0.25}},
        {"absent weight flag counts as not by weight",
         [](Cart& c) {
             // With no flag given, the product merges like one not sold by weight.
             addProduct(c, 2, 5, 1, 10, std::nullopt);
             addProduct(c, 2, 5, 1, 10, std::nullopt);
         },
         {2}},
        {"paid unit beside its courtesy row",
         [](Cart& c) {
             // Row 0 becomes courtesy item 9 at price zero. The paid service 9 then differs from
             // it in price, and the new service 1 no longer matches row 0, so each goes into its
             // own row.
             addService(c, 1, 50, 9);
             c.applyCourtesy(0);
             addService(c, 9, 20);
             addService(c, 1, 50, 9);
         },
         {1, 1, 1}},
        {"later rows merge into the first match",
         [](Cart& c) {
             // The three units merge into row 0 past the service row: 1 + 3 = 4.
             addProduct(c, 1, 10);
             addService(c, 2, 5);
             addProduct(c, 1, 10, 3);
         },
         {4, 1}},
    };
    for (const MergeCase& each : cases) {
        Cart cart;
        each.fill(cart);
        std::vector<double> quantities;
        for (const CartRow& row : cart.rows())
            quantities.push_back(row.quantity);
        // The case name goes into the failure message so a failing case can be told apart.
        EXPECT_EQ(quantities, each.quantities) << each.name;
    }
}

TEST(CartTest, NewRowHoldsTheGivenItemWithNoDiscount) {
    Cart cart;
    // The subtotal is quantity × price, 2 × 12.5 = 25, and the discount keeps its default of none.
    cart.add(QStringLiteral("Corte"), 2, 12.5, 4, CartRow::kService, 8, 0, false);
    CartRow expected;
    expected.name = QStringLiteral("Corte");
    expected.quantity = 2;
    expected.amount = 12.5;
    expected.item_id = 4;
    expected.item_type = CartRow::kService;
    expected.subtotal = Money::of(25);
    expected.courtesy = 8;
    expected.weightScale = false;
    ASSERT_EQ(cart.size(), 1);
    // The whole row is compared, so any field left other than as set here fails.
    EXPECT_EQ(cart.at(0), expected);
}

// Each case acts on a cart holding one service at 10 and states the row's quantity, discount and
// subtotal afterward, in reais.
struct RowCase {
    const char* name;
    std::function<void(Cart&)> act;
    double quantity;
    double discount;
    double subtotal;
};

// The discount is applied only up to the row's worth, yet the amount given is kept: when the
// quantity rises again the whole of it returns, until a new discount replaces it.
TEST(CartTest, RowActionsKeepTheSubtotalInvariant) {
    const RowCase cases[] = {
        {"merge keeps the discount",
         [](Cart& c) {
             // In every case a discount is set and then followed by recomputeSubtotal, the pair
             // these tests use to apply it.
             c.setDiscount(0, Money::of(2));
             c.recomputeSubtotal(0);
             // The merge adds a second unit: 2 × 10 − 2 = 18.
             addService(c, 5, 10);
         },
         2, 2, 18},
        {"plus on a service has no bound",
         [](Cart& c) {
             // A service has zero stock yet still steps up, so the stock bound holds for products
             // only.
             c.increaseQuantity(0);
             c.increaseQuantity(0);
         },
         3, 0, 30},
        {"minus above one",
         [](Cart& c) {
             c.increaseQuantity(0);
             c.increaseQuantity(0);
             c.decreaseQuantity(0);
         },
         2, 0, 20},
        {"discount then plus",
         [](Cart& c) {
             c.increaseQuantity(0);
             c.setDiscount(0, Money::of(15));
             c.recomputeSubtotal(0);
             // 3 × 10 − 15 = 15.
             c.increaseQuantity(0);
         },
         3, 15, 15},
        {"a lower quantity applies the discount up to the row's worth",
         [](Cart& c) {
             c.increaseQuantity(0);
             c.setDiscount(0, Money::of(15));
             c.recomputeSubtotal(0);
             // At one unit the row is worth 10, so the discount drops to 10 and the subtotal to 0.
             c.decreaseQuantity(0);
         },
         1, 10, 0},
        {"plus after minus brings the whole discount back",
         [](Cart& c) {
             c.increaseQuantity(0);
             c.setDiscount(0, Money::of(15));
             c.recomputeSubtotal(0);
             c.decreaseQuantity(0);
             // Back at two units the 15 given applies in full: 20 − 15 = 5.
             c.increaseQuantity(0);
         },
         2, 15, 5},
        {"adding the item again after minus brings the whole discount back",
         [](Cart& c) {
             c.increaseQuantity(0);
             c.setDiscount(0, Money::of(15));
             c.recomputeSubtotal(0);
             c.decreaseQuantity(0);
             // Two merges from one unit give three: 3 × 10 − 15 = 15.
             addService(c, 5, 10);
             addService(c, 5, 10);
         },
         3, 15, 15},
        {"a new discount replaces the one given",
         [](Cart& c) {
             c.increaseQuantity(0);
             c.setDiscount(0, Money::of(15));
             c.recomputeSubtotal(0);
             c.decreaseQuantity(0);
             // The 4 replaces the remembered 15, so after plus the result is 2 × 10 − 4 = 16.
             c.setDiscount(0, Money::of(4));
             c.recomputeSubtotal(0);
             c.increaseQuantity(0);
         },
         2, 4, 16},
        {"a discount above the row is cut to it",
         [](Cart& c) {
             // The 99 is cut to the row's worth of 10, which leaves 0.
             c.setDiscount(0, Money::of(99));
             c.recomputeSubtotal(0);
         },
         1, 10, 0},
    };
    for (const RowCase& each : cases) {
        Cart cart;
        // Every case starts from this single service row at index 0.
        addService(cart, 5, 10);
        each.act(cart);
        ASSERT_EQ(cart.size(), 1) << each.name;
        const CartRow& row = cart.at(0);
        EXPECT_DOUBLE_EQ(row.quantity, each.quantity) << each.name;
        EXPECT_EQ(row.discount, Money::of(each.discount)) << each.name;
        EXPECT_EQ(row.subtotal, Money::of(each.subtotal)) << each.name;
    }
}

TEST(CartTest, PlusStopsAtTheStockOfAProduct) {
    Cart cart;
    addProduct(cart, 1, 10, 1, 3);
    // Five presses on a stock of three stop at 3, so the subtotal is 3 × 10 = 30.
    for (int i = 0; i < 5; ++i)
        cart.increaseQuantity(0);
    EXPECT_DOUBLE_EQ(cart.at(0).quantity, 3);
    EXPECT_EQ(cart.at(0).subtotal, Money::of(30));
}

TEST(CartTest, MinusAtOneRemovesTheRowAndOtherRowsMoveUp) {
    Cart cart;
    addProduct(cart, 1, 10);
    addProduct(cart, 2, 20);
    // Minus on a one-unit row removes it, and the second row shifts to index 0.
    cart.decreaseQuantity(0);
    ASSERT_EQ(cart.size(), 1);
    EXPECT_EQ(cart.at(0).item_id, 2);
    cart.decreaseQuantity(5); // no such row: nothing happens
    EXPECT_EQ(cart.size(), 1);
}

TEST(CartTest, CourtesyTurnsTheRowIntoItsFreeItemAndTheReasonStaysInTheDialog) {
    Cart cart;
    addService(cart, 1, 50, 9);
    cart.increaseQuantity(0);
    cart.setDiscount(0, Money::of(15));
    cart.recomputeSubtotal(0);
    // The row keeps its two units but takes the courtesy item's id, a "(cortesia)" suffix and
    // price zero. It drops the discount and its reason, and offers neither a courtesy nor a
    // discount again.
    cart.applyCourtesy(0);
    const CartRow& row = cart.at(0);
    EXPECT_EQ(row.name, QStringLiteral("Serviço 1(cortesia)"));
    EXPECT_EQ(row.item_id, 9);
    EXPECT_DOUBLE_EQ(row.quantity, 2);
    EXPECT_DOUBLE_EQ(row.amount, 0);
    EXPECT_EQ(row.discount, Money());
    EXPECT_EQ(row.subtotal, Money());
    EXPECT_EQ(row.discount_reason, QString());
    EXPECT_FALSE(row.offersCourtesy());
    EXPECT_FALSE(row.offersDiscount());
    // At price zero the row stays at zero however many units it has.
    cart.increaseQuantity(0);
    EXPECT_EQ(cart.at(0).subtotal, Money());
}

TEST(CartTest, TotalsAreGrossDiscountAndDue) {
    Cart cart;
    // An empty cart totals zero.
    EXPECT_EQ(cart.calculateTotal(), Money());
    addService(cart, 1, 12.5);
    cart.increaseQuantity(0);
    cart.setDiscount(0, Money::of(5));
    cart.recomputeSubtotal(0);
    addProduct(cart, 2, 32.9, 3);
    // The gross is 2 × 12.5 + 3 × 32.9 = 25 + 98.7. The discount of 5 comes off only the total
    // due.
    EXPECT_EQ(cart.calculateTotalPrice(), Money::of(25 + 98.7));
    EXPECT_EQ(cart.calculateDiscount(), Money::of(5));
    EXPECT_EQ(cart.calculateTotal(), Money::of(20 + 98.7));
}

// Quantity × price in the 64-bit units of the item rule: up to 9,223,372,036,854,775,807
// ten-millionths of a real per row.
TEST(CartTest, AnItemWhoseAmountDoesNotFitIsRefusedAndTheCartStaysAsItWas) {
    // Money counts cents here, so a subtotal of 922337203685.48 is 92233720368548 units. A case
    // with no subtotal must be refused.
    const struct {
        const char* name;
        double quantity;
        double price;
        std::optional<Money> subtotal; // nothing: refused
    } cases[] = {
        {"at the limit", 1, 922337203685.477, Money::fromUnits(92233720368548)},
        {"one unit past it", 1, 922337203685.478, std::nullopt},
        {"a large quantity at it", 1000000, 922337.203, Money::fromUnits(92233720300000)},
        {"a large quantity past it", 1000000, 922337.204, std::nullopt},
        {"a trillion reais", 1, 1000000000000.00, std::nullopt},
        {"a price past the units themselves", 1, 1e300, std::nullopt},
        {"a price below zero", 1, -5, std::nullopt},
        {"a quantity below zero", -1, 5, std::nullopt},
        {"no number", 1, std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        Cart cart;
        addProduct(cart, 1, 10);
        const std::vector<CartRow> before = cart.rows();
        // A stock of 1e9 keeps the stock from bounding any of these quantities.
        const std::optional<int> index = cart.add(QStringLiteral("Grande"), each.quantity, each.price, 2,
                                                  CartRow::kProduct, 0, 1e9, false);
        // A refused add returns no index and leaves the rows equal to the copy taken before.
        if (!each.subtotal) {
            EXPECT_EQ(index, std::nullopt);
            EXPECT_EQ(cart.rows(), before);
            continue;
        }
        ASSERT_EQ(index, 1);
        EXPECT_EQ(cart.at(1).subtotal, *each.subtotal);
        // The total includes the first row's 10.
        EXPECT_EQ(cart.calculateTotal(), *each.subtotal + Money::of(10));
    }
}

TEST(CartTest, OneMoreUnitPastTheLimitIsRefusedWhetherMergedOrAddedByPlus) {
    Cart cart;
    // Row 0 sits at the limit. A merged second unit or a plus would double it past the limit, so
    // both are refused and the rows stay unchanged.
    addProduct(cart, 1, 922337203685.477);
    const std::vector<CartRow> atTheLimit = cart.rows();
    EXPECT_EQ(cart.add(QStringLiteral("Produto 1"), 1, 922337203685.477, 1, CartRow::kProduct, 0, 10, false),
              std::nullopt);
    EXPECT_FALSE(cart.increaseQuantity(0));
    EXPECT_EQ(cart.rows(), atTheLimit);
    // A row refused nothing else: a cheap item still goes in, and a unit comes off.
    EXPECT_EQ(cart.add(QStringLiteral("Bala"), 2, 0.5, 2, CartRow::kProduct, 0, 10, false), 1);
    // The cheap row goes from 2 × 0.5 to 3 × 0.5 = 1.50, which is 150 cents added to the first
    // row's amount.
    EXPECT_TRUE(cart.increaseQuantity(1));
    EXPECT_EQ(cart.calculateTotal(), Money::fromUnits(92233720368548 + 150));
}

TEST(CartTest, TotalsThatDoNotFitCannotBeRead) {
    CartRow top;
    // A row at the int64 maximum still totals. One more cent overflows the sum, and the totals
    // come back empty.
    top.subtotal = Money::fromUnits(std::numeric_limits<std::int64_t>::max());
    CartRow cent;
    cent.subtotal = Money::fromUnits(1);
    EXPECT_TRUE(sales::CartTotals::of({top}).has_value());
    EXPECT_EQ(sales::CartTotals::of({top, cent}), std::nullopt);
    CartRow discounted = cent;
    discounted.discount = Money::fromUnits(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(sales::CartTotals::of({discounted}), std::nullopt); // its gross, subtotal + discount
}

TEST(CartTest, AWeighedRowCostsItsWeightTimesItsPriceToTheCentAsTheFiscalDeviceCountsIt) {
    Cart cart;
    addProduct(cart, 1, 26.90, 0.150, 3, true); // 4.035
    addProduct(cart, 2, 49.90, 0.250, 3, true); // 12.475
    addProduct(cart, 3, 29.90, 0.250, 3, true); // 7.475
    // Each weighed row is rounded to the cent before summing: 4.035 → 4.04, 12.475 → 12.48 and
    // 7.475 → 7.48, which makes 24.00.
    EXPECT_EQ(cart.at(0).subtotal, Money::of(4.04));
    EXPECT_EQ(cart.calculateTotalPrice(), Money::of(24.00));
    // A discount of the whole rounded row brings that row to zero and the total to 24.00 − 4.04 =
    // 19.96.
    cart.setDiscount(0, Money::of(4.04));
    cart.recomputeSubtotal(0);
    EXPECT_EQ(cart.at(0).subtotal, Money());
    EXPECT_EQ(cart.calculateTotal(), Money::of(19.96));
}

} // namespace
