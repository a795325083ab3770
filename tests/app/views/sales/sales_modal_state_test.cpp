/*
 * Tests SalesModalState, the payment dialog's state built by start() from cart rows. They cover
 * which payment methods accept the typed amount, how each added payment lowers totalPrice (below
 * zero means change is owed), how weighed items round to the cent, and when canFinish() holds. The
 * helper row() builds a product row whose subtotal already takes off its discount. The helper
 * pressed() returns a copy with a method selected, because addPayment works only with a method
 * chosen first.
 */
#include "app/views/sales/sales_modal_state.h"
#include "support/print_money.h"
#include "support/print_qstring.h"

#include <gtest/gtest.h>

namespace {

using sales::CartRow;
using sales::SalesModalState;

// Builds a product row. Its subtotal is gross() minus the discount, so the first test's cart,
// 19,00 and 5,50, is due 24,50.
CartRow row(double quantity, double amount, double discount = 0) {
    CartRow cartRow;
    cartRow.quantity = quantity;
    cartRow.amount = amount;
    cartRow.discount = Money::of(discount);
    cartRow.subtotal = cartRow.gross().value() - cartRow.discount;
    cartRow.item_type = CartRow::kProduct;
    cartRow.item_id = 1;
    return cartRow;
}

// Takes the state by value, so a shared starting state such as `start` below stays untouched and
// can be reused.
SalesModalState pressed(SalesModalState state, qint64 id, const char* name) {
    state.selectMethod(Payment{{id, QString::fromUtf8(name)}});
    return state;
}

// Cash takes up to the counter's ceiling, R$ 1.000.000,00; above it no method does, and the field
// says why.
TEST(SalesModalStateTest, AMethodTakesTheAmountTypedUpToTheDueAndOnlyCashBeyondIt) {
    struct Case {
        const char* typed;
        bool cash;
        bool card;
    };
    const Case cases[] = {
        {"24,50", true, true},        {"24,51", true, false},          {"0,01", true, true},
        {"", false, false},           {"abc", false, false},           {"1000000,00", true, false},
        {"1000000,01", false, false}, {"1000000000,00", false, false},
    };
    // With 24,50 due, a card takes at most the due amount. Cash may go past it, since the excess
    // becomes change, but only up to the ceiling.
    SalesModalState state = SalesModalState::start({row(2, 10.0, 1.0), row(1, 5.5)});
    for (const Case& c : cases) {
        state.valueText = QString::fromUtf8(c.typed);
        EXPECT_EQ(state.methodEnabled(SalesModalState::kCash), c.cash) << c.typed;
        EXPECT_EQ(state.methodEnabled(SalesModalState::kCreditCard), c.card) << c.typed;
    }
    // The space after R$ is a no-break space, and the refusal text must match it exactly.
    const QString refusal = QStringLiteral("Valor acima do limite de R$\u00A01.000.000,00.");
    for (const auto& [typed, said] : {std::pair{"24,50", QString()},
                                      {"1000000,00", QString()},
                                      {"1000000,01", refusal},
                                      {"1000000000,00", refusal}}) {
        state.valueText = QString::fromUtf8(typed);
        EXPECT_EQ(state.amountRefusal(), said) << typed;
    }
}

TEST(SalesModalStateTest, PaymentsThatAddUpToTheTotalLeaveNothingDueNorAnyChange) {
    // 3 × 0,10 paid as 0,10 and 0,20: in binary fractions a remainder below a cent was left.
    SalesModalState state = pressed(SalesModalState::start({row(3, 0.1)}), 4, "PIX");
    // addPayment reads a dot as the decimal mark. The comma form "12,50" is refused further down.
    ASSERT_TRUE(state.addPayment(QStringLiteral("0.1"), QStringLiteral(" "), std::nullopt));
    // The method is chosen again because adding a payment clears the selection, as the name check
    // further down shows.
    state.selectMethod(Payment{{4, QStringLiteral("PIX")}});
    ASSERT_TRUE(state.addPayment(QStringLiteral("0.2"), QStringLiteral(" "), std::nullopt));
    // 0,10 + 0,20 against 3 × 0,10 leaves exactly zero, not a sub-cent remainder.
    EXPECT_EQ(state.totalPrice, Money());
    EXPECT_TRUE(state.canFinish());
    EXPECT_FALSE(state.methodEnabled(SalesModalState::kCash));
    EXPECT_FALSE(state.takesGeneralDiscount());
    EXPECT_FALSE(state.owesChange());
    EXPECT_EQ(state.paid(), Money::of(0.30));
}

// Each weighed line is rounded half up to the cent before lines are summed. For example, 0,150 ×
// 26,90 = 4,035 becomes 4,04.
TEST(SalesModalStateTest, AWeighedItemCostsItsWeightTimesItsPriceToTheCentAsTheFiscalDeviceCountsIt) {
    const struct {
        std::vector<CartRow> rows;
        const char* total;
    } cases[] = {
        {{row(0.150, 26.90)}, "4,04"},                     // 4.035; binary fractions gave 4,03
        {{row(0.250, 49.90), row(0.250, 29.90)}, "19,96"}, // 12.475 + 7.475; they gave 19,95
        {{row(1, 32.9, 2.9), row(1, 29.9), row(0.75, 49.9), row(1, 50.0)}, "147,33"},
    };
    for (const auto& c : cases) {
        const SalesModalState state = SalesModalState::start(c.rows);
        EXPECT_EQ(state.valueText, QString::fromUtf8(c.total));
        // Before any payment or discount, the fixed total and the amount still due are the same.
        EXPECT_EQ(state.totalPriceFix, state.totalPrice);
    }
}

TEST(SalesModalStateTest, AfterAGeneralDiscountTheTotalAndTheChangeAddUpToWhatWasPaid) {
    // 0.75 kg at 49,90 costs 37,425, which is 37,43.
    SalesModalState state = SalesModalState::start({row(0.75, 49.9), row(1, 50.0)});
    state.applyGeneralDiscount(Money::of(5.0));
    // 37,43 + 50,00 − 5,00 = 82,43.
    EXPECT_EQ(state.totalPriceFix, Money::of(82.43));
    state = pressed(state, 1, "Dinheiro");
    ASSERT_TRUE(state.addPayment(QStringLiteral("100.00"), QStringLiteral(" "), std::nullopt));
    EXPECT_TRUE(state.owesChange());
    // Paying 100,00 against 82,43 leaves totalPrice at −17,57, the change owed.
    EXPECT_EQ(-state.totalPrice, Money::of(17.57));
    EXPECT_EQ(state.paid(), Money::of(100.00));
}

TEST(SalesModalStateTest, AnUnreadableAmountOrMethodAddsNothingAndLongNamesAreCut) {
    const SalesModalState start = SalesModalState::start({row(1, 50.0)});
    SalesModalState state = pressed(start, 9, "Vale Refeição Empresarial Plus");
    // The comma is not read as a decimal mark, so nothing is added.
    EXPECT_FALSE(state.addPayment(QStringLiteral("12,50"), QStringLiteral(" "), std::nullopt));
    EXPECT_FALSE(state.addPayment(QString(), QStringLiteral(" "), std::nullopt));
    // A method id that is not a number makes addPayment refuse even a well-formed amount.
    state.selectedMethodId = QStringLiteral("nove");
    EXPECT_FALSE(state.addPayment(QStringLiteral("12.50"), QStringLiteral(" "), std::nullopt));
    EXPECT_TRUE(state.payments.empty());
    EXPECT_EQ(state.totalPrice, Money::of(50.0));

    state = pressed(start, 9, "Vale Refeição Empresarial Plus");
    ASSERT_TRUE(state.addPayment(QStringLiteral("12.50"), QStringLiteral(" "), std::nullopt));
    // A history line is the method name cut to 20 characters, then "R$", then the amount
    // right-aligned in 10 characters, then 10 spaces.
    EXPECT_EQ(state.historyLines, QStringList{QStringLiteral("Vale Refeição Empres") + QStringLiteral("R$") +
                                              QStringLiteral("     12.50") + QString(10, QLatin1Char(' '))});
    EXPECT_EQ(state.selectedMethodName, QString());
    // The amount field is refilled with what remains due: 50,00 − 12,50 = 37,50.
    EXPECT_EQ(state.valueText, QStringLiteral("37,50"));

    // An amount past what exact cents hold, typed in cash, is refused rather than wrapped; so is
    // one past the counter's ceiling.
    state = pressed(state, 1, "Dinheiro");
    // Each refused amount must leave totalPrice at 37,50, so a rejected payment changes no state.
    for (const char* typed : {"100000000000000000000", "92233720368547758.07", "-1", "1000000.01"}) {
        EXPECT_FALSE(state.addPayment(QString::fromUtf8(typed), QStringLiteral(" "), std::nullopt)) << typed;
        EXPECT_EQ(state.totalPrice, Money::of(37.5)) << typed;
    }
}

// A total below zero (never from a cart, which refuses such rows) or one that the payments do not
// cover is never finished; a total of zero, courtesies alone, is finished without payments.
TEST(SalesModalStateTest, OnlyATotalNotBelowZeroCoveredByItsPaymentsIsFinished) {
    const struct {
        const char* name;
        std::vector<CartRow> rows;
        const char* paid; // nullptr: nothing paid
        bool finishes;
    } cases[] = {
        {"courtesies alone", {row(1, 0)}, nullptr, true},
        {"paid exactly", {row(2, 10.0)}, "20.00", true},
        {"paid with change", {row(2, 10.0)}, "50.00", true},
        {"paid in part", {row(2, 10.0)}, "19.99", false},
        {"nothing paid", {row(2, 10.0)}, nullptr, false},
        {"a total below zero", {row(1, -844674407370.96)}, nullptr, false},
        {"a total below zero, paid", {row(1, -5.0)}, "0.00", false},
    };
    for (const auto& each : cases) {
        SalesModalState state = pressed(SalesModalState::start(each.rows), 1, "Dinheiro");
        if (each.paid) {
            // Here "0.00" is accepted as a payment, yet a negative total still does not finish.
            ASSERT_TRUE(state.addPayment(QString::fromUtf8(each.paid), QStringLiteral(" "), std::nullopt))
                << each.name;
        }
        EXPECT_EQ(state.canFinish(), each.finishes) << each.name;
    }
}

} // namespace
