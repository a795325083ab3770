#include "app/views/sales/sales_modal_state.h"
#include "support/print_qstring.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using sales::CartRow;
using sales::SalesModalState;

CartRow row(double quantity, double amount, double discount = 0) {
    CartRow cartRow;
    cartRow.quantity = quantity;
    cartRow.amount = amount;
    cartRow.discount = discount;
    cartRow.subtotal = quantity * amount - discount;
    cartRow.item_type = CartRow::kProduct;
    cartRow.item_id = 1;
    return cartRow;
}

SalesModalState pressed(SalesModalState state, qint64 id, const char* name) {
    state.selectMethod(Payment{{id, QString::fromUtf8(name)}});
    return state;
}

TEST(SalesModalStateTest, AMethodTakesTheAmountTypedUpToTheDueAndOnlyCashBeyondIt) {
    struct Case {
        const char* typed;
        bool cash;
        bool card;
    };
    const Case cases[] = {
        {"24,50", true, true}, {"24,51", true, false}, {"0,01", true, true},
        {"", false, false},    {"abc", false, false},
    };
    SalesModalState state = SalesModalState::start({row(2, 10.0, 1.0), row(1, 5.5)});
    for (const Case& c : cases) {
        state.valueText = QString::fromUtf8(c.typed);
        EXPECT_EQ(state.methodEnabled(SalesModalState::kCash), c.cash) << c.typed;
        EXPECT_EQ(state.methodEnabled(SalesModalState::kCreditCard), c.card) << c.typed;
    }
}

TEST(SalesModalStateTest, ARemainderBelowACentFinishesWhileTheGeneralDiscountStillOpens) {
    SalesModalState state = pressed(SalesModalState::start({row(3, 0.1)}), 4, "PIX");
    ASSERT_TRUE(state.addPayment(QStringLiteral("0.1"), QStringLiteral(" "), std::nullopt));
    state.selectMethod(Payment{{4, QStringLiteral("PIX")}});
    ASSERT_TRUE(state.addPayment(QStringLiteral("0.2"), QStringLiteral(" "), std::nullopt));
    EXPECT_NE(state.totalPrice, 0.0);
    EXPECT_TRUE(state.canFinish());
    EXPECT_FALSE(state.methodEnabled(SalesModalState::kCash));
    EXPECT_TRUE(state.takesGeneralDiscount());
    EXPECT_FALSE(state.owesChange());
}

TEST(SalesModalStateTest, TheTotalIsRoundedToTheCentOnItsDecimalValueAsTheSalesPageShowsIt) {
    // 147.325, stored as 147.32499…, is R$ 147,33 on the sales page.
    const SalesModalState state =
        SalesModalState::start({row(1, 32.9, 2.9), row(1, 29.9), row(0.75, 49.9), row(1, 50.0)});
    EXPECT_DOUBLE_EQ(state.totalPriceFix, 147.33);
    EXPECT_EQ(state.valueText, QStringLiteral("147,33"));
}

TEST(SalesModalStateTest, AfterAGeneralDiscountTheTotalAndTheChangeAddUpToWhatWasPaid) {
    // 0.75 kg at 49,90 costs 37,425: half a cent the total must not keep.
    SalesModalState state = SalesModalState::start({row(0.75, 49.9), row(1, 50.0)});
    state.applyGeneralDiscount(5.0);
    state = pressed(state, 1, "Dinheiro");
    ASSERT_TRUE(state.addPayment(QStringLiteral("100.00"), QStringLiteral(" "), std::nullopt));
    const auto cents = [](double amount) { return std::llround(amount * 100); };
    EXPECT_EQ(cents(state.totalPriceFix) + cents(-state.totalPrice), 10000);
    EXPECT_DOUBLE_EQ(state.totalPriceFix * 100, static_cast<double>(cents(state.totalPriceFix)));
}

TEST(SalesModalStateTest, AnUnreadableAmountOrMethodAddsNothingAndLongNamesAreCut) {
    const SalesModalState start = SalesModalState::start({row(1, 50.0)});
    SalesModalState state = pressed(start, 9, "Vale Refeição Empresarial Plus");
    EXPECT_FALSE(state.addPayment(QStringLiteral("12,50"), QStringLiteral(" "), std::nullopt));
    EXPECT_FALSE(state.addPayment(QString(), QStringLiteral(" "), std::nullopt));
    state.selectedMethodId = QStringLiteral("nove");
    EXPECT_FALSE(state.addPayment(QStringLiteral("12.50"), QStringLiteral(" "), std::nullopt));
    EXPECT_TRUE(state.payments.empty());
    EXPECT_DOUBLE_EQ(state.totalPrice, 50.0);

    state = pressed(start, 9, "Vale Refeição Empresarial Plus");
    ASSERT_TRUE(state.addPayment(QStringLiteral("12.50"), QStringLiteral(" "), std::nullopt));
    EXPECT_EQ(state.historyLines, QStringList{QStringLiteral("Vale Refeição Empres") + QStringLiteral("R$") +
                                              QStringLiteral("     12.50") + QString(10, QLatin1Char(' '))});
    EXPECT_EQ(state.selectedMethodName, QString());
    EXPECT_EQ(state.valueText, QStringLiteral("37,50"));
}

} // namespace
