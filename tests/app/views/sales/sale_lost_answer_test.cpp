// "Finalizar venda" through a proxy that loses the sale's request or its answer: the sale is made
// once at most, and the operator sees it finished only when it was made; a sale that fails says
// why.

#include "app/navigator.h"
#include "app/views/sales/sales_page.h"
#include "core/controllers/sales_controller.h"
#include "core/records/sale.h"
#include "core/runtime/app_settings.h"
#include "core/session/storage_service.h"
#include "support/faulty_backend.h"
#include "support/lossy_proxy.h"
#include "support/print_qstring.h"
#include "support/screen_fixture.h"
#include "support/screenshot.h"
#include "support/wait_until.h"

#include <QLabel>
#include <QPushButton>

#include <optional>

namespace {

using namespace std::chrono_literals;
using Loss = testsupport::LossyProxy::Loss;
using testsupport::waitUntil;

class SaleLostAnswerTest : public testsupport::ScreenFixture {
protected:
    SaleLostAnswerTest() : m_cashier(openCashier()), m_proxy(session.backend().port()) {
        window.resize(1440, 900);
        useCompany(2, {{"auto_issue", true}});
        SalesController::setFiscalReceiptPrinter([this](const Sale& sale) { m_printed.push_back(sale); });
        AppSettings::setOverride(AppSetting::BackendUrl, m_proxy.url());
    }
    ~SaleLostAnswerTest() override { SalesController::setFiscalReceiptPrinter(nullptr); }

    // A new sales page (m_page) with a haircut and a shampoo paid in cash, up to "Finalizar venda".
    void readyToFinish() {
        window.navigator().replaceAllWithHome(0);
        m_page = shownSalesPage();
        ASSERT_NE(m_page, nullptr);
        tap(QStringLiteral("serviceCard0"));
        tap(QStringLiteral("productCard0"));
        click(QStringLiteral("payButton"));
        ASSERT_TRUE(waitForTop(QStringLiteral("salesModal")));
        ASSERT_TRUE(
            waitUntil([&] { return find<QPushButton>(QStringLiteral("paymentMethod1")) != nullptr; }));
        click(QStringLiteral("paymentMethod1"));
    }
    std::size_t salesOfTheCashier() {
        return session.backend().withData([this](standin::BackendData& data) {
            std::size_t count = 0;
            for (const Json& sale : data.sales)
                count += sale["cashier"]["id"] == m_cashier;
            return count;
        });
    }
    std::optional<qint64> lastSaleId() const {
        return StorageService::storage().read(StorageService::kIdXml).integer();
    }

    const qint64 m_cashier;
    testsupport::LossyProxy m_proxy;
    QList<Sale> m_printed;
    sales::SalesPage* m_page = nullptr;
};

TEST_F(SaleLostAnswerTest, TheSaleIsMadeOnceAndShownFinishedOnlyWhenItWasMade) {
    struct Case {
        const char* name;
        std::optional<Loss> loss;
        bool made;
    };
    const Case cases[] = {
        {"answered", std::nullopt, true},
        {"answer_lost", Loss::Answer, true},
        {"request_lost", Loss::Request, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        ASSERT_NO_FATAL_FAILURE(readyToFinish());
        const std::vector<sales::CartRow> cart = m_page->state().cartRows.rows();
        const std::size_t salesBefore = salesOfTheCashier();
        const std::optional<qint64> lastKnown = lastSaleId();
        m_printed.clear();
        if (each.loss)
            m_proxy.lose("POST", "/private/v1/pos", *each.loss);

        click(QStringLiteral("finishSaleButton"));
        ASSERT_TRUE(waitUntil([&] {
            return topName() == QStringLiteral("successDialog") ||
                   topName() == QStringLiteral("messageDialog");
        }));
        testsupport::saveScreenshot(&window, QStringLiteral("sale_") + QString::fromUtf8(each.name));
        EXPECT_EQ(salesOfTheCashier(), salesBefore + (each.made ? 1 : 0));
        if (each.made) {
            ASSERT_EQ(topName(), QStringLiteral("successDialog"));
            EXPECT_EQ(find<QLabel>(QStringLiteral("successText"))->text(),
                      QStringLiteral("Venda concluída com sucesso!"));
            // The fiscal step follows, on the sale made.
            ASSERT_TRUE(waitUntil([&] { return !m_printed.isEmpty(); }));
            EXPECT_EQ(m_printed.first().id, lastSaleId());
            EXPECT_NE(lastSaleId(), lastKnown);
            scheduler.advance(2s);
            EXPECT_TRUE(shownSalesPage()->state().cartRows.rows().empty());
        } else {
            EXPECT_EQ(messageText(), QStringLiteral("Erro/Não foi possivel realizar a venda!"));
            click(QStringLiteral("messageButton"));
            EXPECT_EQ(m_page->state().cartRows.rows(), cart);
            EXPECT_EQ(lastSaleId(), lastKnown);
        }
    }
}

TEST_F(SaleLostAnswerTest, ASaleThatFailsSaysWhyAndKeepsTheCart) {
    testsupport::FaultyBackend backend(session.backend());
    const std::string cashierSales = "/private/v1/cashiers/" + std::to_string(m_cashier) + "/sales";
    const auto finishAndSee = [&](const QString& name, const QString& reason) {
        const std::vector<sales::CartRow> cart = m_page->state().cartRows.rows();
        const std::optional<qint64> lastKnown = lastSaleId();
        const std::size_t salesBefore = salesOfTheCashier();
        click(QStringLiteral("finishSaleButton"));
        ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog")));
        EXPECT_EQ(messageText(), QStringLiteral("Erro/Não foi possivel realizar a venda!"));
        EXPECT_TRUE(testsupport::matchesWhole(messageReason(), reason));
        testsupport::saveScreenshot(&window, QStringLiteral("sale_failed_") + name);
        click(QStringLiteral("messageButton"));
        EXPECT_EQ(m_page->state().cartRows.rows(), cart);
        EXPECT_EQ(salesOfTheCashier(), salesBefore);
        EXPECT_EQ(lastSaleId(), lastKnown);
        backend.mend();
    };
    // A request dropped never reached the backend: the cashier's sales tell the sale was not made.
    const std::vector<testsupport::BackendFault> faults =
        testsupport::backendFaults("messages", QStringLiteral("Caixa fechado"));
    for (const testsupport::BackendFault& fault : faults) {
        SCOPED_TRACE(fault.name.toStdString());
        ASSERT_NO_FATAL_FAILURE(readyToFinish());
        backend.fail("POST", "/private/v1/pos", fault);
        finishAndSee(fault.name, fault.reason);
    }

    // Nothing tells whether it was made: the operator reads that it may have been.
    SCOPED_TRACE("unchecked");
    ASSERT_NO_FATAL_FAILURE(readyToFinish());
    backend.fail("POST", "/private/v1/pos", faults.at(2));
    backend.fail("GET", cashierSales, faults.at(1));
    finishAndSee(QStringLiteral("connection_dropped_unchecked"),
                 faults.at(2).reason +
                     QStringLiteral("; não foi possível conferir se a venda foi registrada: ") +
                     faults.at(1).reason);
}

} // namespace
