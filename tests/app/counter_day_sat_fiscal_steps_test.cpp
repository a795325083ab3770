// One sale's CF-e and its cancellation through the window, with the real library and the device
// simulator: a second " EMITIR NFE" of a sale while its first issue waits for the backend is
// refused and the device issues one CF-e; a CF-e is kept in a file of its own under the sale's name
// whatever lay there, and reported again rather than issued twice; a cancellation settles what the
// device did with the sale before the backend is told, and is refused while the device cannot tell;
// what the device issued for a sale stays that sale's whatever the backend writes of the sale since.
#include "counter_day_fixture.h"

#include "core/fiscal/nfc_service.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <filesystem>

namespace {

using namespace std::chrono_literals;
using testsupport::waitUntil;

const std::string kProducts = "/private/v1/products/list";
const std::string kCfeReport = "/private/v1/pos/cfe_issue";

class SatFiscalStepsFixture : public counterday::CounterDayFixture {
protected:
    explicit SatFiscalStepsFixture(const QString& series) : CounterDayFixture(series) {}
    ~SatFiscalStepsFixture() override { rig->simulator.setOptions({}); }

    QString successText() const {
        auto* text = find<QLabel>(QStringLiteral("successText"));
        return text ? text->text() : QString();
    }
};

class SatIssuedOnceTest : public SatFiscalStepsFixture {
protected:
    SatIssuedOnceTest() : SatFiscalStepsFixture(QStringLiteral("sat_issued_once")) {}
};

class SatCfeUnderItsNameTest : public SatFiscalStepsFixture {
protected:
    SatCfeUnderItsNameTest() : SatFiscalStepsFixture(QStringLiteral("sat_cfe_under_its_name")) {}

    testsupport::TempFolder elsewhere;
};

class SatCancellationSettledTest : public SatFiscalStepsFixture {
protected:
    SatCancellationSettledTest() : SatFiscalStepsFixture(QStringLiteral("sat_cancellation_settled")) {}
};

class SatSalesRewrittenTest : public SatFiscalStepsFixture {
protected:
    SatSalesRewrittenTest() : SatFiscalStepsFixture(QStringLiteral("sat_sales_rewritten")) {}
    ~SatSalesRewrittenTest() override {
        if (!rig->simulator.plugged())
            rig->simulator.replug();
    }
};

// " EMITIR NFE" in the success dialog, whose issue waits for the products, then " EMITIR NFE"
// in the sale's detail: the second is refused, says why and leaves the detail open; the device
// issues one CF-e, which the application keeps, reports and prints.
TEST_F(SatIssuedOnceTest, ASecondIssueOfTheSaleWhileTheFirstWaitsIsRefused) {
    ASSERT_NO_FATAL_FAILURE(openTheCounter());
    const std::size_t issuedBefore = rig->simulator.salesIssued();
    const std::size_t salesSent = saleRequestsAtTheDevice();
    const std::size_t printedBefore = rig->printer.finishedConnections().size();
    session.backend().hold(kProducts);
    ASSERT_TRUE(payAShampoo());
    const qint64 saleId = finishAndIssue();
    // The product list alone, which the sales page's cards never ask for.
    ASSERT_TRUE(waitUntil([&] {
        const auto asked = requests("GET", kProducts);
        return std::any_of(asked.begin(), asked.end(),
                           [](const auto& request) { return request.target == kProducts; });
    }));

    ASSERT_NO_FATAL_FAILURE(openDetail(saleId));
    snap(QStringLiteral("detail_while_the_first_issue_waits"));
    click(QStringLiteral("saleFiscalButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog"))) << topName().toStdString();
    EXPECT_EQ(messageText(), QStringLiteral("Erro/A emissão do cupom fiscal desta venda já está em "
                                            "andamento; aguarde o resultado."));
    snap(QStringLiteral("second_issue_refused"));
    click(QStringLiteral("messageButton"));
    EXPECT_TRUE(waitForTop(QStringLiteral("salesInfo")));
    EXPECT_EQ(saleRequestsAtTheDevice(), salesSent);

    session.backend().release(kProducts);
    ASSERT_EQ(receipts(printedBefore + 1).size(), printedBefore + 1);
    ASSERT_TRUE(waitForSnackbar(QStringLiteral("Cupom Fiscal impresso com sucesso.")));
    snap(QStringLiteral("issued_once"));
    EXPECT_EQ(saleRequestsAtTheDevice(), salesSent + 1);
    EXPECT_EQ(rig->simulator.salesIssued(), issuedBefore + 1);
    const Sale sale = fetchSale(saleId);
    EXPECT_EQ(sale.status, QStringLiteral("ISSUED"));
    ASSERT_TRUE(sale.authorization_xml);
    EXPECT_EQ(appDataFile("sale_" + std::to_string(saleId) + "_cfe.xml"),
              sale.authorization_xml->toStdString());
    EXPECT_EQ(requests("PUT", kCfeReport).size(), 1U);
}

// A link to a file elsewhere lies at the next sale's CF-e name. The CF-e is kept in a regular file
// made anew under that name, and the file the link led to stays as it was. Its report to the backend
// lost (a gateway's 504), " EMITIR NFE" in the sale's detail finds the CF-e kept and reports it
// again: the device issues one CF-e for the sale.
TEST_F(SatCfeUnderItsNameTest, ACfeIsKeptUnderItsNameThroughNoLinkAndReportedAgainOnceItsReportIsLost) {
    ASSERT_NO_FATAL_FAILURE(openTheCounter());
    const qint64 next =
        session.backend().withData([](standin::BackendData& data) { return data.nextSaleId; });
    const std::string cfeFile = "sale_" + std::to_string(next) + "_cfe.xml";
    const std::filesystem::path linked = elsewhere.file("linked.xml");
    testsupport::writeFile(linked, "untouched");
    std::filesystem::create_symlink(linked, appData.path() / cfeFile);
    session.backend().overrideRoute("PUT", kCfeReport, {504, "text/html", "<html>Gateway Timeout</html>"});
    const std::size_t issuedBefore = rig->simulator.salesIssued();
    const std::size_t salesSent = saleRequestsAtTheDevice();
    const std::size_t printedBefore = rig->printer.finishedConnections().size();

    ASSERT_EQ(sellShampooAndIssue(), next);
    ASSERT_TRUE(waitForSnackbar(QStringLiteral("Cupom Fiscal Emitido com sucesso")))
        << snackbar().toStdString();
    ASSERT_TRUE(
        waitForSnackbar(QStringLiteral("Não foi possivel sincronizar o Cupom Fiscal da venda %1").arg(next)))
        << snackbar().toStdString();
    snap(QStringLiteral("report_lost"));
    ASSERT_EQ(receipts(printedBefore + 1).size(), printedBefore + 1);
    ASSERT_TRUE(waitForSnackbar(QStringLiteral("Cupom Fiscal impresso com sucesso.")))
        << snackbar().toStdString();
    EXPECT_EQ(testsupport::readFile(linked), "untouched");
    ASSERT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(appData.path() / cfeFile)));
    const std::string kept = appDataFile(cfeFile);
    const std::optional<NfcService::CfeInfo> cfe = NfcService::readCfe(QString::fromStdString(kept));
    ASSERT_TRUE(cfe);
    EXPECT_EQ(fetchSale(next).status, QStringLiteral("DONE"));
    ASSERT_EQ(requests("PUT", kCfeReport).size(), 1U);

    session.backend().clearOverrides();
    ASSERT_NO_FATAL_FAILURE(openDetail(next));
    click(QStringLiteral("saleFiscalButton"));
    ASSERT_TRUE(waitForSnackbar(QStringLiteral("Cupom Fiscal Sincronizado com sucesso")))
        << snackbar().toStdString();
    snap(QStringLiteral("reported_again"));
    ASSERT_EQ(receipts(printedBefore + 2).size(), printedBefore + 2);
    EXPECT_EQ(rig->simulator.salesIssued(), issuedBefore + 1);
    EXPECT_EQ(saleRequestsAtTheDevice(), salesSent + 1);
    const Sale sale = fetchSale(next);
    EXPECT_EQ(sale.status, QStringLiteral("ISSUED"));
    EXPECT_EQ(sale.access_key, cfe->accessKey);
    EXPECT_EQ(sale.authorization_xml, QString::fromStdString(kept));
    const auto reports = requests("PUT", kCfeReport);
    ASSERT_EQ(reports.size(), 2U);
    EXPECT_EQ(Json::parse(reports[0].body)["access_key"], Json::parse(reports[1].body)["access_key"]);
    EXPECT_EQ(testsupport::readFile(linked), "untouched");
}

// The CF-e's reply and the look-up come damaged, so the application cannot tell whether the
// device issued it. Cancelled from the cashier's sales while the device still cannot tell, the
// sale is refused with why and stays as it was at both ends; once the line is clean, the
// cancellation takes the CF-e from the device, reports it, cancels it on the device, then the sale.
TEST_F(SatCancellationSettledTest, ACancellationAsksTheDeviceAboutTheIssueFirst) {
    ASSERT_NO_FATAL_FAILURE(openTheCounter());
    satsim::SimulatorOptions damaged;
    damaged.mode = satsim::AnswerMode::DocumentDamaged;
    rig->simulator.setOptions(damaged);
    const std::size_t issuedBefore = rig->simulator.salesIssued();
    const qint64 saleId = sellShampooAndIssue();
    ASSERT_NE(saleId, 0);
    scheduler.advance(2s); // the success dialog's return home, over which the outcome shows
    ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog"))) << topName().toStdString();
    EXPECT_EQ(messageText(),
              QStringLiteral("Erro/O SAT não respondeu; o cupom fiscal pode ter sido emitido."));
    click(QStringLiteral("messageButton"));
    EXPECT_EQ(rig->simulator.salesIssued(), issuedBefore + 1);
    const std::string sessionFile = "sale_" + std::to_string(saleId) + "_sat_session.txt";
    ASSERT_TRUE(appDataFileExists(sessionFile));

    // From the cashier's sales, while the device's answers still come damaged.
    const std::size_t cancellationsSent = cancellationsAtTheDevice();
    ASSERT_NE(shownSalesPage(), nullptr);
    click(QStringLiteral("cashierPositionLink"));
    ASSERT_TRUE(waitForTop(QStringLiteral("positionModal")));
    click(QStringLiteral("cashierSalesButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("salesCashier")));
    tap(QStringLiteral("cashierCancelSale%1").arg(saleId));
    ASSERT_TRUE(waitForTop(QStringLiteral("cancelSaleDialog")));
    QTest::keyClicks(find<QPlainTextEdit>(QStringLiteral("cancelReasonField")), QStringLiteral("Desistiu"));
    click(QStringLiteral("cancelReasonConfirm"));
    ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog"))) << topName().toStdString();
    EXPECT_EQ(messageText(),
              QStringLiteral("Erro/Erro no cancelamento da ultima venda\nO SAT não respondeu; o "
                             "cupom fiscal pode ter sido emitido. Use EMITIR NFE na venda e "
                             "confira antes de cancelar."));
    snap(QStringLiteral("cancellation_refused"));
    click(QStringLiteral("messageButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("cancelSaleDialog")));
    click(QStringLiteral("cancelReasonDismiss"));
    // The row still offers the cancellation: nothing tells the operator it was made.
    ASSERT_TRUE(waitForTop(QStringLiteral("salesCashier")));
    EXPECT_NE(find<QWidget>(QStringLiteral("cashierCancelSale%1").arg(saleId)), nullptr);
    snap(QStringLiteral("cashier_sales_after_the_refusal"));
    click(QStringLiteral("closeCashierSales"));
    EXPECT_EQ(cancellationsAtTheDevice(), cancellationsSent);
    EXPECT_TRUE(requests("DELETE", "/private/v1/pos/" + std::to_string(saleId)).empty());
    EXPECT_TRUE(requests("PUT", kCfeReport).empty());
    EXPECT_EQ(fetchSale(saleId).status, QStringLiteral("DONE"));
    EXPECT_TRUE(appDataFileExists(sessionFile));

    // The line clean, the same cancellation from the sales history.
    rig->simulator.setOptions({});
    ASSERT_NO_FATAL_FAILURE(cancelFromHistory(saleId, QStringLiteral("Desistiu")));
    ASSERT_TRUE(waitForTop(QStringLiteral("successDialog"))) << messageText().toStdString();
    EXPECT_EQ(successText(), QStringLiteral("Venda cancelada com sucesso!"));
    snap(QStringLiteral("cancelled_after_the_device_was_asked"));
    EXPECT_EQ(rig->simulator.salesIssued(), issuedBefore + 1);
    EXPECT_EQ(cancellationsAtTheDevice(), cancellationsSent + 1);
    const Sale sale = fetchSale(saleId);
    EXPECT_EQ(sale.status, QStringLiteral("CANCELED"));
    ASSERT_TRUE(sale.authorization_xml);
    EXPECT_EQ(appDataFile("sale_" + std::to_string(saleId) + "_cfe.xml"),
              sale.authorization_xml->toStdString());
    EXPECT_NE(appDataFile("cancel_sale_" + std::to_string(saleId) + "_cfe.xml").find("<CFeCanc>"),
              std::string::npos);
    EXPECT_FALSE(appDataFileExists(sessionFile));
}

// Two sales the backend does not hold the CF-e of: the first's CF-e kept and its report lost (a
// gateway's 504), the second's reply lost with the device gone, its session kept. The backend then
// writes both anew: of another total, or with the creation time as the same instant in UTC. " EMITIR
// NFE" in each sale's detail takes what the device issued for it: the device has issued two CF-e for
// the two sales in all, each reported under the key it was issued with.
TEST_F(SatSalesRewrittenTest, EachSaleKeepsTheCfeTheDeviceIssuedForItWhateverTheBackendWritesSince) {
    struct Case {
        const char* name;
        std::function<void(Json& sale)> rewrite;
    };
    const Case cases[] = {
        {"another_total", [](Json& sale) { sale["total"] = "31.90"; }},
        {"creation_in_utc",
         [](Json& sale) {
             const QDateTime written = QDateTime::fromString(
                 QString::fromStdString(sale["created_at"].get<std::string>()), Qt::ISODateWithMs);
             sale["created_at"] = written.toUTC().toString(Qt::ISODateWithMs).toStdString();
         }},
    };
    ASSERT_NO_FATAL_FAILURE(openTheCounter());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        const std::size_t issuedBefore = rig->simulator.salesIssued();
        const LostSales sales = sellWithTheReportThenTheReplyLost(name);
        ASSERT_EQ(rig->simulator.salesIssued(), issuedBefore + 2);

        session.backend().withData([&](standin::BackendData& data) {
            for (const qint64 saleId : {sales.reportLost, sales.replyLost})
                c.rewrite(*standin::BackendData::byId(data.sales, saleId));
        });
        ASSERT_NO_FATAL_FAILURE(issueEachFromItsDetail(sales, name));
        openFromDrawer(QStringLiteral("drawerNovaVenda"));
    }
}

} // namespace
