// A sale under way, between "Finalizar venda" and its outcome (its answer held back by the proxy):
// the same cart is neither paid nor changed again, a second press makes no second sale, and
// neither closing the window nor signing out cuts it off: each waits for an outcome that needs
// nothing of the operator, and stays on any other.

#include "support/screenshot.h"
#include "tests/app/views/sales/sale_post_fixture.h"

#include <QPointer>
#include <QPushButton>

namespace {

using namespace std::chrono_literals;
using testsupport::waitUntil;

class SaleUnderWayTest : public testsupport::SalePostFixture {};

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

TEST_F(SaleUnderWayTest, AClosePutOffBySaleWaitsForAnOutcomeThatNeedsNothingOfTheOperator) {
    enum class Step { Close, SignOut };
    enum class Choice { Wait, CallOff, Escape, Now };
    struct Case {
        const char* name;
        Step step;
        Choice choice;
        bool refused; // the backend refuses the sale in its own words
        bool taken;   // the window closed, or signed out, in the end
    };
    const Case cases[] = {
        {"close_wait", Step::Close, Choice::Wait, false, true},
        {"close_called_off", Step::Close, Choice::CallOff, false, false},
        {"close_escape", Step::Close, Choice::Escape, false, false},
        {"close_now", Step::Close, Choice::Now, false, true},
        {"close_wait_refused", Step::Close, Choice::Wait, true, false},
        {"sign_out_wait", Step::SignOut, Choice::Wait, false, true},
        {"sign_out_wait_refused", Step::SignOut, Choice::Wait, true, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const bool close = each.step == Step::Close;
        const QString dialog =
            close ? QStringLiteral("closeWhileBusyDialog") : QStringLiteral("signOutWhileBusyDialog");
        const auto taken = [&] {
            return close ? !window.isVisible() : topName() == QStringLiteral("loginPage");
        };
        window.show();
        ASSERT_NO_FATAL_FAILURE(readyToFinish());
        const std::size_t salesBefore = salesOfTheCashier();
        m_printed.clear();
        if (each.refused)
            session.backend().overrideRoute("POST", kPosPath,
                                            {422, "application/json", R"({"messages":"Caixa fechado"})"});
        ASSERT_NO_FATAL_FAILURE(finishHeld());

        if (close)
            EXPECT_FALSE(window.close());
        else
            ASSERT_NO_FATAL_FAILURE(openFromDrawer(QStringLiteral("drawerSair")));
        ASSERT_TRUE(waitForTop(dialog));
        const QString question = putOffQuestion(dialog);
        EXPECT_TRUE(question.startsWith(
            close ? QStringLiteral("A janela será fechada assim que terminar a venda.")
                  : QStringLiteral("A sessão será encerrada assim que terminar a venda.")))
            << question.toStdString();
        EXPECT_TRUE(question.contains(QStringLiteral("uma venda com registro não confirmado")))
            << question.toStdString();
        EXPECT_FALSE(taken());
        if (each.choice == Choice::Wait && !each.refused)
            testsupport::saveScreenshot(&window, QStringLiteral("put_off_") + QString::fromUtf8(each.name));
        if (each.choice == Choice::CallOff)
            click(QStringLiteral("keepWindowOpenButton"));
        if (each.choice == Choice::Escape)
            QTest::keyClick(find<QWidget>(dialog), Qt::Key_Escape);
        if (each.choice == Choice::Now) {
            click(QStringLiteral("closeNowButton"));
            EXPECT_TRUE(taken());
        }
        if (each.choice == Choice::CallOff || each.choice == Choice::Escape) {
            EXPECT_EQ(find<QWidget>(dialog), nullptr);
        }

        m_proxy.releaseHeld();
        if (each.refused) {
            // The operator reads why, on the window still open, and asks again once it is read.
            ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog")));
            ASSERT_TRUE(waitUntil([] { return !CounterWork::instance().busy(); }));
            EXPECT_EQ(messageText(), QStringLiteral("Erro/Não foi possivel realizar a venda!"));
            EXPECT_EQ(messageReason(), QStringLiteral("Caixa fechado"));
            EXPECT_EQ(find<QWidget>(dialog), nullptr);
            EXPECT_FALSE(taken());
            EXPECT_EQ(topName(), QStringLiteral("messageDialog"));
            testsupport::saveScreenshot(&window, QStringLiteral("put_off_") + QString::fromUtf8(each.name));
            session.backend().clearOverrides();
            click(QStringLiteral("messageButton"));
            EXPECT_EQ(salesOfTheCashier(), salesBefore);
            continue;
        }
        // The sale and its fiscal step end as they would with the window open; the outcome is all
        // shown once the new sales page is there.
        ASSERT_TRUE(waitUntil([&] { return !m_printed.isEmpty(); }));
        EXPECT_EQ(taken(), each.choice == Choice::Now);
        if (each.choice == Choice::CallOff) {
            EXPECT_EQ(topName(), QStringLiteral("successDialog"));
            testsupport::saveScreenshot(&window, QStringLiteral("close_taken_back_sale_done"));
        }
        scheduler.advance(2s);
        ASSERT_TRUE(waitUntil([] { return !CounterWork::instance().busy(); }));
        EXPECT_EQ(taken(), each.taken);
        EXPECT_EQ(salesOfTheCashier(), salesBefore + 1);
    }
}

TEST_F(SaleUnderWayTest, ASaleWhoseSuccessIsPutAsideLeavesTheNextSaleOnThePage) {
    // The success dialog of a company that issues on request stays until the operator answers it.
    useCompany(2, {{"auto_issue", false}});
    ASSERT_NO_FATAL_FAILURE(readyToFinish());
    click(QStringLiteral("finishSaleButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("successDialog")));
    ASSERT_NE(find<QAbstractButton>(QStringLiteral("issueButton")), nullptr);

    QTest::keyClick(find<QWidget>(QStringLiteral("successDialog")), Qt::Key_Escape);
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
    EXPECT_EQ(saleStatus(), QStringLiteral("Venda registrada."));
    EXPECT_FALSE(paysAgain());
    testsupport::saveScreenshot(&window, QStringLiteral("sale_made_success_put_aside"));

    click(QStringLiteral("saleStatusNewSaleButton"));
    sales::SalesPage* next = shownSalesPage();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->state().cartRows.empty());
    EXPECT_EQ(saleStatus(), QString());
    EXPECT_TRUE(payButtonEnabled());
}

} // namespace
