#include "counter_day_fixture.h"

#include "app/views/sales/sales_page.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include <functional>

namespace {

using namespace std::chrono_literals;
using testsupport::waitUntil;

const QString kNotIssued = QStringLiteral("Erro/Cupom fiscal não emitido");

// The faults a counter meets on the road of a sale, each in a day of its own: the operator is
// told, nothing is lost, and the step can be done again once the fault is gone.
class CounterFaultTest : public counterday::CounterDayFixture {
protected:
    explicit CounterFaultTest(const QString& series) : CounterDayFixture(series) {}

    // Signed in on company `companyId` with a cashier opened, a shampoo in the cart and the
    // payment dialog paid in cash, ready to finish.
    void readyToFinish(qint64 companyId) {
        ASSERT_NO_FATAL_FAILURE(signIn(companyId));
        ASSERT_NO_FATAL_FAILURE(openCashier(QStringLiteral("15000")));
        sales::SalesPage* page = shownSalesPage();
        ASSERT_NE(page, nullptr);
        scan(QStringLiteral("7891000100103"));
        ASSERT_TRUE(waitUntil([&] { return page->state().cartRows.size() == 1; }));
        openPayment();
        pay(QStringLiteral("3290"), 1);
    }
    void openPayment() {
        click(QStringLiteral("payButton"));
        ASSERT_TRUE(waitForTop(QStringLiteral("salesModal")));
        ASSERT_TRUE(
            waitUntil([&] { return find<QPushButton>(QStringLiteral("paymentMethod1")) != nullptr; }));
    }
};

class PrinterQueueStoppedTest : public CounterFaultTest {
protected:
    PrinterQueueStoppedTest() : CounterFaultTest(QStringLiteral("fault_printer")) {}
    ~PrinterQueueStoppedTest() override { rig->cupsd.startQueue("PRINTER_QUORVEL"); }
};

TEST_F(PrinterQueueStoppedTest, TheCfeIsIssuedWithThePrintErrorAndAReprintSucceedsOnceTheQueueIsBack) {
    ASSERT_NO_FATAL_FAILURE(readyToFinish(1));
    const std::size_t printedBefore = rig->printer.finishedConnections().size();
    rig->cupsd.stopQueue("PRINTER_QUORVEL");
    const qint64 saleId = finishAndIssue();
    ASSERT_TRUE(waitForSnackbar(QStringLiteral("Erro ao imprimir Cupom Fiscal: ")))
        << snackbar().toStdString();
    snap(QStringLiteral("print_refused"));
    const Sale sale = fetchSale(saleId);
    EXPECT_EQ(sale.status, QStringLiteral("ISSUED"));
    ASSERT_TRUE(sale.access_key);
    EXPECT_EQ(requests("PUT", "/private/v1/pos/cfe_issue").size(), 1u);
    EXPECT_EQ(rig->printer.finishedConnections().size(), printedBefore);
    scheduler.advance(2s);

    rig->cupsd.startQueue("PRINTER_QUORVEL");
    ASSERT_NO_FATAL_FAILURE(openDetail(saleId));
    click(QStringLiteral("saleFiscalButton"));
    const std::vector<escpos::Document> printed = receipts(printedBefore + 1);
    ASSERT_EQ(printed.size(), printedBefore + 1);
    EXPECT_NE(printed.back().text().find(sale.access_key->left(4).toStdString()), std::string::npos);
    ASSERT_TRUE(waitForSnackbar(QStringLiteral("Cupom Fiscal impresso com sucesso.")));
    snap(QStringLiteral("reprinted"));
    EXPECT_EQ(requests("PUT", "/private/v1/pos/cfe_issue").size(), 1u); // the CF-e was issued once
}

// The report of the CF-e refused and the print failing: the operator reads both, the report's
// outcome first, each snackbar in its turn.
TEST_F(PrinterQueueStoppedTest, ARefusedReportAndAFailedPrintAreBothShownInTurn) {
    ASSERT_NO_FATAL_FAILURE(readyToFinish(1));
    rig->cupsd.stopQueue("PRINTER_QUORVEL");
    session.backend().overrideRoute("PUT", "/private/v1/pos/cfe_issue",
                                    {500, "application/json", R"({"messages":"falha"})"});
    const qint64 saleId = finishAndIssue();
    ASSERT_TRUE(waitForSnackbar(
        QStringLiteral("Não foi possivel sincronizar o Cupom Fiscal da venda %1: falha").arg(saleId)))
        << snackbar().toStdString();
    snap(QStringLiteral("report_refused"));
    ASSERT_TRUE(waitForSnackbar(QStringLiteral("Erro ao imprimir Cupom Fiscal: ")))
        << snackbar().toStdString();
    snap(QStringLiteral("then_print_refused"));
    EXPECT_EQ(fetchSale(saleId).status, QStringLiteral("DONE")); // the backend still lacks the CF-e
}

class SalePostRefusedTest : public CounterFaultTest {
protected:
    SalePostRefusedTest() : CounterFaultTest(QStringLiteral("fault_backend")) {}
};

TEST_F(SalePostRefusedTest, TheErrorIsShownAndTheCartKeptForTheOperatorToRetry) {
    ASSERT_NO_FATAL_FAILURE(readyToFinish(2));
    // Refused in the backend's own words: a 5xx would leave the sale possibly made.
    session.backend().overrideRoute("POST", "/private/v1/pos",
                                    {422, "application/json", R"({"messages":"falha"})"});
    const std::size_t salesBefore =
        session.backend().withData([](standin::BackendData& data) { return data.sales.size(); });
    click(QStringLiteral("finishSaleButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog")));
    EXPECT_EQ(messageText(), QStringLiteral("Erro/Não foi possivel realizar a venda!"));
    EXPECT_EQ(messageReason(), QStringLiteral("falha"));
    snap(QStringLiteral("sale_refused"));
    click(QStringLiteral("messageButton"));
    sales::SalesPage* page = shownSalesPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->state().cartRows.size(), 1);
    EXPECT_EQ(page->state().cartRows.at(0).name, QStringLiteral("Shampoo Hidratante 300ml"));
    snap(QStringLiteral("cart_kept"));

    session.backend().clearOverrides();
    openPayment();
    pay(QStringLiteral("3290"), 1);
    click(QStringLiteral("finishSaleButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("successDialog"))) << messageText().toStdString();
    snap(QStringLiteral("sale_retried"));
    EXPECT_EQ(session.backend().withData([](standin::BackendData& data) { return data.sales.size(); }),
              salesBefore + 1);
}

class SatUnpluggedTest : public CounterFaultTest {
protected:
    SatUnpluggedTest() : CounterFaultTest(QStringLiteral("fault_sat")) {}
    ~SatUnpluggedTest() override {
        if (!rig->simulator.plugged())
            rig->simulator.replug();
    }
};

TEST_F(SatUnpluggedTest, TheSaleIsKeptAndItsCfeIssuedOnceFromTheDetailWhenTheDeviceIsBack) {
    ASSERT_NO_FATAL_FAILURE(readyToFinish(1));
    const std::size_t before = saleRequestsAtTheDevice();
    rig->simulator.unplug();
    const qint64 saleId = finishAndIssue();
    ASSERT_TRUE(waitUntil([&] { return snackbar() == QStringLiteral("SAT não está conectado."); }))
        << snackbar().toStdString();
    snap(QStringLiteral("sat_unplugged"));
    EXPECT_EQ(fetchSale(saleId).status, QStringLiteral("DONE"));
    EXPECT_FALSE(fetchSale(saleId).access_key);
    scheduler.advance(4s); // the home page follows, and the snackbar runs out
    EXPECT_TRUE(snackbar().isEmpty()) << snackbar().toStdString();

    rig->simulator.replug();
    // The library finds the device again on the first call after it came back, and sends nothing
    // with it; asked about that call's session, the device says it has none: the CF-e was not
    // issued, and the operator issues it again.
    ASSERT_NO_FATAL_FAILURE(openDetail(saleId));
    snap(QStringLiteral("detail_to_issue"));
    click(QStringLiteral("saleFiscalButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog"))) << topName().toStdString();
    EXPECT_EQ(messageText(), kNotIssued);
    EXPECT_EQ(messageReason(), QStringLiteral("11003 - Sessão não existe"));
    snap(QStringLiteral("not_sent_while_found_again"));
    click(QStringLiteral("messageButton"));
    EXPECT_EQ(saleRequestsAtTheDevice(), before);
    ASSERT_NO_FATAL_FAILURE(openDetail(saleId));
    click(QStringLiteral("saleFiscalButton"));
    ASSERT_EQ(receipts(1).size(), 1u);
    ASSERT_TRUE(waitForSnackbar(QStringLiteral("Cupom Fiscal impresso com sucesso.")));
    snap(QStringLiteral("issued_from_detail"));
    EXPECT_EQ(saleRequestsAtTheDevice(), before + 1);
    EXPECT_EQ(requests("PUT", "/private/v1/pos/cfe_issue").size(), 1u);
    const Sale sale = fetchSale(saleId);
    EXPECT_EQ(sale.status, QStringLiteral("ISSUED"));
    ASSERT_TRUE(sale.access_key);
    EXPECT_EQ(appDataFile("sale_" + std::to_string(saleId) + "_cfe.xml"),
              sale.authorization_xml->toStdString());
}

// A fiscal document refused on its way, by the SAT device in "SP" or by the backend elsewhere:
// the operator reads why over the new home page, and the sale stays issuable from its detail.
class FiscalRefusedTest : public CounterFaultTest {
protected:
    explicit FiscalRefusedTest(const QString& series) : CounterFaultTest(series) {}

    // Finishes the sale, issues it from the success dialog and waits for the refusal, which
    // comes over the new home page that follows the sale.
    qint64 finishAndSeeTheRefusal(const std::function<bool()>& refused) {
        const qint64 saleId = finishAndIssue();
        EXPECT_TRUE(waitUntil(refused));
        // Told only once the new home page has replaced the sales page 2 s later.
        EXPECT_NE(topName(), QStringLiteral("messageDialog"));
        scheduler.advance(2s);
        EXPECT_TRUE(waitForTop(QStringLiteral("messageDialog"))) << topName().toStdString();
        return saleId;
    }
    // The sale's detail still offers its fiscal issue, which is refused again and told at once: the
    // error dialog with `reason`.
    void issueAgainFromTheDetail(qint64 saleId, const QString& reason) {
        ASSERT_NO_FATAL_FAILURE(openDetail(saleId));
        auto* issue = find<QAbstractButton>(QStringLiteral("saleFiscalButton"));
        ASSERT_NE(issue, nullptr);
        EXPECT_EQ(issue->text(), QStringLiteral("EMITIR NFE "));
        snap(QStringLiteral("detail_to_issue"));
        click(QStringLiteral("saleFiscalButton"));
        ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog"))) << topName().toStdString();
        EXPECT_EQ(messageText(), kNotIssued);
        EXPECT_EQ(messageReason(), reason);
    }
};

class SatRefusedTest : public FiscalRefusedTest {
protected:
    SatRefusedTest() : FiscalRefusedTest(QStringLiteral("fault_sat_refused")) {}
};

TEST_F(SatRefusedTest, TheRefusalIsShownWithItsCodeAndMessageAndTheSaleStaysIssuable) {
    // A company whose activation code the device does not take: it refuses every sale.
    session.backend().withData([](standin::BackendData& data) {
        (*standin::BackendData::byId(data.companies, 1))["sat_activation_code"] = "87654321";
    });
    ASSERT_NO_FATAL_FAILURE(readyToFinish(1));
    const std::size_t before = saleRequestsAtTheDevice();
    const qint64 saleId = finishAndSeeTheRefusal([&] { return saleRequestsAtTheDevice() == before + 1; });
    const QString refusal = QStringLiteral("06001 - Código de ativação inválido");
    EXPECT_EQ(messageText(), kNotIssued);
    EXPECT_EQ(messageReason(), refusal);
    snap(QStringLiteral("cfe_refused"));
    click(QStringLiteral("messageButton"));
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
    const Sale sale = fetchSale(saleId);
    EXPECT_EQ(sale.status, QStringLiteral("DONE"));
    EXPECT_FALSE(sale.access_key);
    EXPECT_TRUE(requests("PUT", "/private/v1/pos/cfe_issue").empty());

    ASSERT_NO_FATAL_FAILURE(issueAgainFromTheDetail(saleId, refusal));
    EXPECT_EQ(saleRequestsAtTheDevice(), before + 2);
}

class NfceRefusedTest : public FiscalRefusedTest {
protected:
    NfceRefusedTest() : FiscalRefusedTest(QStringLiteral("fault_nfce_refused")) {}
};

TEST_F(NfceRefusedTest, TheRefusalIsShownWithTheBackendsStatusAndMessageAndTheSaleStaysIssuable) {
    session.backend().overrideRoute(
        "POST", "/private/v1/nfces",
        {422, "application/json", R"({"message":"Rejeição 778: Informado NCM inexistente"})"});
    ASSERT_NO_FATAL_FAILURE(readyToFinish(2));
    const qint64 saleId =
        finishAndSeeTheRefusal([&] { return requests("POST", "/private/v1/nfces").size() == 1; });
    const QString refusal = QStringLiteral("422 - Rejeição 778: Informado NCM inexistente");
    EXPECT_EQ(messageText(), kNotIssued);
    EXPECT_EQ(messageReason(), refusal);
    snap(QStringLiteral("nfce_refused"));
    click(QStringLiteral("messageButton"));
    EXPECT_EQ(fetchSale(saleId).status, QStringLiteral("DONE"));

    ASSERT_NO_FATAL_FAILURE(issueAgainFromTheDetail(saleId, refusal));
}

} // namespace
