/*
 * UI tests of the discount dialog, opened both from a cart row on the sales page and directly with
 * callbacks that record their calls. The first test follows a row discount from the dialog into
 * the cart row and on to the posted sale. The second checks, case by case, which typed values
 * enable the apply button and the order in which the three callbacks are called.
 */
#include "app/navigator.h"
#include "app/views/sales/discount_dialog.h"
#include "app/views/sales/sales_page.h"
#include "support/print_money.h"
#include "support/print_qstring.h"
#include "support/screen_fixture.h"
#include "support/screenshot.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using namespace std::chrono_literals;
using testsupport::waitUntil;

class DiscountDialogTest : public testsupport::ScreenFixture {
protected:
    // The window is sized and activated so that the focus checks on the field can pass.
    DiscountDialogTest() {
        window.resize(1440, 900);
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QLineEdit* field() const { return find<QLineEdit>(QStringLiteral("discountField")); }
    bool applyEnabled() const {
        return find<QPushButton>(QStringLiteral("applyDiscountButton"))->isEnabled();
    }
    QString text(const QString& name) const {
        auto* label = find<QLabel>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    // A new sales page with an open cashier and its cards.
    sales::SalesPage* openSalesPage() {
        openCashier();
        window.navigator().replaceAllWithHome(0);
        return shownSalesPage();
    }
};

TEST_F(DiscountDialogTest, TheRowDiscountSetsTheRowsDiscountSubtotalAndReasonUpToItsSubtotal) {
    sales::SalesPage* page = openSalesPage();
    ASSERT_NE(page, nullptr);
    for (int tap = 0; tap < 2; ++tap) // two shampoos at 32,90
        QTest::mouseClick(find<QWidget>(QStringLiteral("productCard0")), Qt::LeftButton);
    click(QStringLiteral("cartRow0DiscountButton"));
    ASSERT_EQ(topName(), QStringLiteral("discountDialog"));
    settle();
    // The field opens at the current discount, zero, with its text selected.
    EXPECT_EQ(field()->text(), QStringLiteral("0,00"));
    EXPECT_EQ(field()->selectedText(), QStringLiteral("0,00"));
    EXPECT_TRUE(applyEnabled());
    // The maximum is the row's subtotal: 2 × 32,90 = 65,80.
    EXPECT_EQ(text(QStringLiteral("maxDiscountText")),
              QStringLiteral("Valor Máximo para Desconto: R$\u00A065,80"));
    // These digits are taken as 10,00, as the row checks below show.
    QTest::keyClicks(field(), QStringLiteral("1000"));
    auto* reason = find<QLineEdit>(QStringLiteral("discountReasonField"));
    ASSERT_NE(reason, nullptr);
    EXPECT_EQ(reason->placeholderText(), QStringLiteral("Motivo do desconto"));
    QTest::keyClicks(reason, QStringLiteral("Cliente antigo"));
    testsupport::saveScreenshot(&window, QStringLiteral("discount_dialog_item"));
    click(QStringLiteral("applyDiscountButton"));
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
    const sales::CartRow& row = page->state().cartRows.at(0);
    EXPECT_EQ(row.discount, Money::of(10.0));
    // 65,80 − 10,00 = 55,80.
    EXPECT_EQ(row.subtotal, Money::of(55.8));
    EXPECT_EQ(row.discount_reason, QStringLiteral("Cliente antigo"));

    // The largest discount is now the row's subtotal; equal to it is taken, above it is not.
    click(QStringLiteral("cartRow0DiscountButton"));
    // The dialog reopens with the applied discount and the saved reason.
    settle();
    EXPECT_EQ(field()->text(), QStringLiteral("10,00"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("discountReasonField"))->text(),
              QStringLiteral("Cliente antigo"));
    // The value these digits make exceeds the new maximum of 55,80, so apply is disabled.
    QTest::keyClicks(field(), QStringLiteral("5581"));
    EXPECT_FALSE(applyEnabled());
    field()->selectAll();
    // Exactly 55,80 equals the maximum and is accepted.
    QTest::keyClicks(field(), QStringLiteral("5580"));
    EXPECT_TRUE(applyEnabled());
    // Closing leaves the row's discount as it was.
    click(QStringLiteral("closeDiscountButton"));
    EXPECT_EQ(page->state().cartRows.at(0).discount, Money::of(10.0));

    // The reason stays on the screen: the posted item carries its six keys only.
    click(QStringLiteral("payButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("salesModal")));
    ASSERT_TRUE(waitUntil([&] { return find<QPushButton>(QStringLiteral("paymentMethod4")) != nullptr; }));
    // Picking a payment method and finishing the sale posts it.
    click(QStringLiteral("paymentMethod4"));
    click(QStringLiteral("finishSaleButton"));
    std::vector<standin::LoggedRequest> posts;
    ASSERT_TRUE(waitUntil([&] { return !(posts = requests("POST", "/private/v1/pos")).empty(); }));
    const Json item = Json::parse(posts.back().body)["sale_items"][0];
    // Comparing the exact dump fixes the key set, the key order and the number formatting, so a
    // reason key would fail it.
    EXPECT_EQ(item.dump(), R"({"item_type":"Product","item_id":1,"price":32.9,"qty":2.0,"discount":10.0,)"
                           R"("subtotal":55.8})");
}

TEST_F(DiscountDialogTest, AplicarHandsTheFieldsAmountThenZeroThenTheReason) {
    struct Case {
        const char* name;
        double current;
        double maximum;
        const char* typed; // nullptr: nothing typed; "": the field cleared
        bool accepted;
        const char* calls; // the callbacks' calls, in order, joined by "|"
    };
    // Each case gives the current discount, the maximum and what is typed. A refused case closes
    // with the close button and must record no calls.
    const Case cases[] = {
        {"nothing typed, none given", 0, 80, nullptr, true, "value 0|done 0|reason "},
        {"nothing typed keeps the current one", 1234.5, 5000, nullptr, true, "value 1234.5|done 0|reason "},
        {"above the maximum", 0, 80, "9000", false, ""},
        {"at the maximum", 0, 80, "8000", true, "value 80|done 0|reason "},
        {"a single digit", 0, 80, "5", true, "value 5|done 0|reason "},
        {"a cleared field removes it", 12, 80, "", true, "value 0|done 0|reason "},
    };
    const QString below = topName();
    for (const Case& c : cases) {
        QStringList calls;
        sales::DiscountDialog::show(
            [&calls](double value) { calls << QStringLiteral("value %1").arg(value); },
            [&calls](int done) { calls << QStringLiteral("done %1").arg(done); },
            [&calls](const QString& reason) { calls << QStringLiteral("reason ") + reason; }, c.current,
            c.maximum, QString(), false);
        ASSERT_EQ(topName(), QStringLiteral("discountDialog")) << c.name;
        settle();
        EXPECT_TRUE(field()->hasFocus()) << c.name;
        EXPECT_EQ(find<QLineEdit>(QStringLiteral("discountReasonField")), nullptr) << c.name;
        // An empty string clears the field, unlike nullptr, which types nothing.
        if (c.typed && *c.typed == '\0')
            field()->clear();
        else if (c.typed)
            QTest::keyClicks(field(), QString::fromUtf8(c.typed));
        EXPECT_EQ(applyEnabled(), c.accepted) << c.name;
        click(c.accepted ? QStringLiteral("applyDiscountButton") : QStringLiteral("closeDiscountButton"));
        EXPECT_EQ(calls.join(QLatin1Char('|')), QString::fromUtf8(c.calls)) << c.name;
        // Either button returns to the screen that was below the dialog.
        EXPECT_EQ(topName(), below) << c.name;
    }
    const Case& withCurrent = cases[1];
    // The dialog is opened with no callbacks only to check its starting text: 1234.5 shows as
    // 1234,50, with no thousands separator.
    sales::DiscountDialog::show({}, {}, {}, withCurrent.current, withCurrent.maximum, QString(), true);
    EXPECT_EQ(field()->text(), QStringLiteral("1234,50"));
}

} // namespace
