// The counter's hold: while a sale is being registered (its answer held back by the proxy), no
// sales page takes a payment, neither a new one nor one after signing out and in again, and
// "Vendas" says why; an answer that comes after "Sair" never signs the window back in.

#include "app/views/shell/home_page.h"
#include "core/controllers/sale_hold.h"
#include "core/controllers/sales_controller.h"
#include "core/session/storage_service.h"
#include "support/screenshot.h"
#include "tests/app/views/sales/sale_post_fixture.h"

#include <QPointer>

namespace {

using namespace std::chrono_literals;
using Loss = testsupport::LossyProxy::Loss;
using testsupport::waitUntil;

const QString kAnotherSale =
    QStringLiteral("Registrando uma venda. Nenhum pagamento é recebido até que ela termine.");

class SaleHoldTest : public testsupport::SalePostFixture {
protected:
    bool signedIn() const { return find<shell::HomePage>(QStringLiteral("homePage")) != nullptr; }
};

TEST_F(SaleHoldTest, NoSalesPageTakesAPaymentWhileASaleIsBeingRegistered) {
    enum class Road { NewSalesPage, SignOutAndIn };
    struct Case {
        const char* name;
        Road road;
    };
    const Case cases[] = {{"new_sales_page", Road::NewSalesPage}, {"sign_out_and_in", Road::SignOutAndIn}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const QString name = QString::fromUtf8(each.name);
        ASSERT_NO_FATAL_FAILURE(readyToFinish());
        const std::size_t salesBefore = salesOfTheCashier();
        const std::size_t postsBefore = salePostsReceived();
        ASSERT_NO_FATAL_FAILURE(finishHeld());

        if (each.road == Road::NewSalesPage) {
            ASSERT_NO_FATAL_FAILURE(openFromDrawer(QStringLiteral("drawerVendas")));
            ASSERT_TRUE(waitUntil([&] { return saleStatus() == kAnotherSale; }));
            testsupport::saveScreenshot(&window, QStringLiteral("sales_history_while_sale_under_way"));
            ASSERT_NO_FATAL_FAILURE(openFromDrawer(QStringLiteral("drawerNovaVenda")));
        } else {
            ASSERT_NO_FATAL_FAILURE(signOutNow());
            ASSERT_NO_FATAL_FAILURE(signIn());
        }
        const QPointer<sales::SalesPage> page = shownSalesPage();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->state().cartRows.empty());
        // The new cart can be built, not paid.
        tap(QStringLiteral("productCard0"));
        ASSERT_EQ(page->state().cartRows.size(), 1u);
        EXPECT_EQ(saleStatus(), kAnotherSale);
        EXPECT_FALSE(payButtonEnabled());
        EXPECT_FALSE(paysAgain());
        testsupport::saveScreenshot(&window, QStringLiteral("payment_held_") + name);

        m_proxy.releaseHeld();
        ASSERT_TRUE(waitUntil([&] { return find<QWidget>(QStringLiteral("successDialog")) != nullptr; }));
        EXPECT_EQ(SaleHold::instance().state(), SaleHold::State::Idle);
        // The sale of a session that ended offers nothing that acts for it (the company of the
        // new sign-in offers the issue after a sale), and its fiscal document is left for later.
        if (each.road == Road::SignOutAndIn) {
            EXPECT_EQ(find<QAbstractButton>(QStringLiteral("issueButton")), nullptr);
            EXPECT_NE(find<QWidget>(QStringLiteral("messageDialog")), nullptr);
        }
        ASSERT_TRUE(waitUntil([&] {
            scheduler.advance(2s);
            return !CounterWork::instance().busy();
        }));
        // The outcome stays until read, and brings no page of its own: the new cart stays.
        ASSERT_NO_FATAL_FAILURE(readTheLateSuccess(each.road == Road::SignOutAndIn));
        ASSERT_EQ(shownSalesPage(), page.data());
        EXPECT_EQ(page->state().cartRows.size(), 1u);
        EXPECT_EQ(saleStatus(), QString());
        EXPECT_TRUE(payButtonEnabled());
        EXPECT_EQ(salePostsReceived(), postsBefore + 1);
        EXPECT_EQ(salesOfTheCashier(), salesBefore + 1);
    }
}

TEST_F(SaleHoldTest, AnAnswerAfterSigningOutLeavesTheLoginPage) {
    const std::string cashiers = "/private/v1/cashiers";
    enum class Road { Sale, CashierOpening };
    struct Case {
        const char* name;
        Road road;
        QString told; // what the login page shows of the answer
    };
    const Case cases[] = {
        {"sale", Road::Sale, QStringLiteral("Venda concluída com sucesso!")},
        {"cashier_opening", Road::CashierOpening, QStringLiteral("Caixa aberto com sucesso!")},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        if (each.road == Road::Sale) {
            ASSERT_NO_FATAL_FAILURE(readyToFinish());
            ASSERT_NO_FATAL_FAILURE(finishHeld());
        } else {
            session.backend().withData(
                [](standin::BackendData& data) { (*data.openCashier())["status"] = "CLOSED"; });
            window.navigator().replaceAllWithHome(0);
            ASSERT_TRUE(waitForTop(QStringLiteral("openCashModal")));
            m_proxy.lose("POST", cashiers, Loss::Held);
            QTest::keyClicks(find<QLineEdit>(QStringLiteral("openingAmountField")), QStringLiteral("5000"));
            click(QStringLiteral("openButton"));
            ASSERT_TRUE(waitUntil([&] { return m_proxy.held() == 1; }));
        }
        ASSERT_NO_FATAL_FAILURE(signOutNow());

        m_proxy.releaseHeld();
        ASSERT_TRUE(waitUntil([&] { return find<QLabel>(QStringLiteral("successText")) != nullptr; }));
        EXPECT_EQ(find<QLabel>(QStringLiteral("successText"))->text(), each.told);
        testsupport::saveScreenshot(&window,
                                    QStringLiteral("answer_after_sign_out_") + QString::fromUtf8(each.name));
        EXPECT_FALSE(signedIn());
        scheduler.advance(2s);
        ASSERT_TRUE(waitUntil([] { return !CounterWork::instance().busy(); }));
        // What was made stays told until the operator has read it; a sale's fiscal document is not
        // issued once its session has ended.
        if (each.road == Road::Sale) {
            ASSERT_NO_FATAL_FAILURE(readTheLateSuccess(true));
        } else {
            ASSERT_EQ(topName(), QStringLiteral("successDialog"));
            click(QStringLiteral("counterStepReadButton"));
        }
        EXPECT_EQ(topName(), QStringLiteral("loginPage"));
        EXPECT_FALSE(signedIn());
        EXPECT_EQ(window.navigator().entryCount(), 1);
    }
}

// A run that ended while a sale was being registered left the counter's hold in the session
// store: the next run's sales page takes no payment until the operator has checked the sales.
TEST_F(SaleHoldTest, AHoldLeftByAnEndedRunHoldsTheNextRunUntilTheOperatorHasChecked) {
    ASSERT_NO_FATAL_FAILURE(readyToFinish());
    ASSERT_NO_FATAL_FAILURE(finishHeld());
    EXPECT_TRUE(StorageService::storage().read(StorageService::kSaleUnconfirmed).boolean().value_or(false));
    m_proxy.releaseHeld();
    ASSERT_TRUE(waitForTop(QStringLiteral("successDialog")));
    ASSERT_TRUE(waitUntil([&] {
        scheduler.advance(2s);
        return !CounterWork::instance().busy();
    }));

    // What the store holds when the run ends before the answer; the next run starts from it.
    StorageService::storage().write(StorageService::kSaleUnconfirmed, true);
    SaleHold::instance().restore();
    ASSERT_NO_FATAL_FAILURE(openFromDrawer(QStringLiteral("drawerNovaVenda")));
    ASSERT_NE(shownSalesPage(), nullptr);
    tap(QStringLiteral("productCard0"));
    EXPECT_EQ(saleStatus(), SalesController::kSaleMayHaveBeenMade);
    EXPECT_FALSE(payButtonEnabled());
    EXPECT_FALSE(paysAgain());
    // The band comes with the new page, whose wrapped texts settle their heights on the event
    // loop: the picture waits until the band is in view once the layouts have settled.
    ASSERT_TRUE(waitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        auto* band = find<QWidget>(QStringLiteral("saleStatus"));
        return band && band->isVisible() && band->visibleRegion().boundingRect().height() == band->height();
    }));
    testsupport::saveScreenshot(&window, QStringLiteral("payment_held_after_a_restart"));

    click(QStringLiteral("releasePaymentButton"));
    EXPECT_TRUE(payButtonEnabled());
    EXPECT_FALSE(StorageService::storage().read(StorageService::kSaleUnconfirmed).boolean().value_or(true));
}

} // namespace
