// A sale under way, between "Finalizar venda" and its outcome (its answer held back by the proxy):
// the same cart is neither paid nor changed again, a second press makes no second sale, and the
// window does not close under it.

#include "support/screenshot.h"
#include "tests/app/views/sales/sale_post_fixture.h"

#include <QPointer>
#include <QPushButton>

namespace {

using Loss = testsupport::LossyProxy::Loss;
using testsupport::waitUntil;

class SaleUnderWayTest : public testsupport::SalePostFixture {
protected:
    // Finishes the sale ready on the page; its answer is held until released.
    void finishHeld() {
        m_proxy.lose("POST", kPosPath, Loss::Held);
        click(QStringLiteral("finishSaleButton"));
        ASSERT_TRUE(waitUntil([&] { return m_proxy.held() == 1; }));
    }
    QString question() const {
        auto* text = find<QLabel>(QStringLiteral("closeWhileBusyDialogQuestion"));
        return text ? text->text() : QString();
    }
};

TEST_F(SaleUnderWayTest, ACartWhoseSaleIsBeingRegisteredIsNeitherPaidNorChangedAgain) {
    ASSERT_NO_FATAL_FAILURE(readyToFinish());
    const std::vector<sales::CartRow> cart = m_page->state().cartRows.rows();
    const std::size_t salesBefore = salesOfTheCashier();
    ASSERT_NO_FATAL_FAILURE(finishHeld());

    // The payment dialog closed at once; the page says what goes on.
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
    EXPECT_EQ(saleStatus(), QStringLiteral("Registrando a venda…"));
    EXPECT_FALSE(payButtonEnabled());
    EXPECT_FALSE(paysAgain());
    tap(QStringLiteral("productCard0"));
    m_page->refresh();
    EXPECT_EQ(m_page->state().cartRows.rows(), cart);
    EXPECT_FALSE(payButtonEnabled());
    testsupport::saveScreenshot(&window, QStringLiteral("sale_being_registered"));

    EXPECT_EQ(m_proxy.releaseHeld(), 1);
    ASSERT_TRUE(waitForTop(QStringLiteral("successDialog")));
    EXPECT_EQ(salePostsReceived(), 1u);
    EXPECT_EQ(salesOfTheCashier(), salesBefore + 1);
}

TEST_F(SaleUnderWayTest, ADoublePressOnFinishingMakesOneSale) {
    ASSERT_NO_FATAL_FAILURE(readyToFinish());
    const std::size_t salesBefore = salesOfTheCashier();
    QPointer<QPushButton> finish = find<QPushButton>(QStringLiteral("finishSaleButton"));
    ASSERT_NE(finish, nullptr);
    // Both presses land before the dialog is gone, then Escape.
    QTest::mouseClick(finish, Qt::LeftButton);
    ASSERT_FALSE(finish.isNull());
    QTest::mouseClick(finish, Qt::LeftButton);
    QTest::keyClick(&window.navigator(), Qt::Key_Escape);

    ASSERT_TRUE(waitForTop(QStringLiteral("successDialog")));
    testsupport::saveScreenshot(&window, QStringLiteral("sale_double_press"));
    ASSERT_TRUE(waitUntil([&] { return !m_printed.isEmpty(); }));
    EXPECT_EQ(salePostsReceived(), 1u);
    EXPECT_EQ(salesOfTheCashier(), salesBefore + 1);
}

TEST_F(SaleUnderWayTest, ClosingTheWindowWaitsForTheSaleUnlessTheOperatorSaysOtherwise) {
    enum class Choice { Wait, KeepOpen, CloseNow };
    struct Case {
        const char* name;
        Choice choice;
    };
    const Case cases[] = {
        {"wait", Choice::Wait}, {"keep_open", Choice::KeepOpen}, {"close_now", Choice::CloseNow}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        window.show();
        ASSERT_NO_FATAL_FAILURE(readyToFinish());
        const std::size_t salesBefore = salesOfTheCashier();
        m_printed.clear();
        ASSERT_NO_FATAL_FAILURE(finishHeld());

        EXPECT_FALSE(window.close());
        ASSERT_TRUE(waitForTop(QStringLiteral("closeWhileBusyDialog")));
        EXPECT_TRUE(
            question().startsWith(QStringLiteral("A janela será fechada assim que terminar a venda.")))
            << question().toStdString();
        EXPECT_TRUE(window.isVisible());
        if (each.choice == Choice::Wait)
            testsupport::saveScreenshot(&window, QStringLiteral("close_while_sale_under_way"));
        if (each.choice == Choice::KeepOpen)
            click(QStringLiteral("keepWindowOpenButton"));
        if (each.choice == Choice::CloseNow) {
            click(QStringLiteral("closeNowButton"));
            EXPECT_FALSE(window.isVisible());
        }

        m_proxy.releaseHeld();
        // The sale and its fiscal step end as they would with the window open.
        ASSERT_TRUE(waitUntil([&] { return !m_printed.isEmpty() && !CounterWork::instance().busy(); }));
        EXPECT_EQ(salesOfTheCashier(), salesBefore + 1);
        EXPECT_EQ(window.isVisible(), each.choice == Choice::KeepOpen);
        if (each.choice == Choice::KeepOpen) {
            EXPECT_EQ(topName(), QStringLiteral("successDialog"));
            testsupport::saveScreenshot(&window, QStringLiteral("close_taken_back_sale_done"));
        }
    }
}

} // namespace
