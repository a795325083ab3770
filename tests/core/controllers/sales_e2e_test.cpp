/*
 * An end-to-end test that takes one sale through the sales controller to a simulated fiscal device
 * and a private print spooler, then cancels it. A suite-wide Rig points the device library at the
 * simulator through environment variables and routes a raw print queue to a loopback listener that
 * collects jobs. Each test runs from the build root with no fiscal receipt printer set, and the
 * working folder is restored when the test ends.
 */
#include "core/controllers/sales_controller.h"
#include "core/session/storage_service.h"
#include "platform/spooler/private_cupsd.h"
#include "support/wait_until.h"
#include "tools/satsim/sat_simulator.h"

#include "support/sales_fixture.h"

#include <QDir>

#include <cstdlib>

namespace {

using namespace std::chrono_literals;
using testsupport::waitUntil;

// The device, published before the library is first loaded so that its discovery finds it,
// and the printer behind the queue "PRINTER_QUORVEL".
struct Rig {
    // The simulator is built under folder's path, so folder must stay declared before simulator,
    // since members are constructed in declaration order. The last argument of 1 to setenv
    // overwrites any value already in the environment.
    Rig() : simulator(folder.path() / "sat") {
        setenv("MOVANE_SYSFS_ROOT", simulator.sysfsRoot().c_str(), 1);
        setenv("MOVANE_DEV_DIR", simulator.deviceFolder().c_str(), 1);
        cupsd.addRawQueue("PRINTER_QUORVEL", printer.port());
    }
    testsupport::TempFolder folder;
    satsim::SatSimulator simulator;
    testsupport::PrivateCupsd cupsd;
    testsupport::LoopbackListener printer;
};

class SalesEndToEndTest : public testsupport::SalesFixture {
protected:
    // One Rig serves the whole suite, so the simulator's recorded requests and the listener's jobs
    // build up across tests until TearDownTestSuite deletes it.
    static void SetUpTestSuite() { rig = new Rig; }
    static void TearDownTestSuite() { delete rig; }

    SalesEndToEndTest() : m_previousFolder(QDir::currentPath()) {
        QDir::setCurrent(QStringLiteral(BUILD_ROOT)); // where dlls/SAT_MOVANE.so is
        // The printer setting is static, so clearing it keeps one left by another test from
        // carrying over.
        SalesController::setFiscalReceiptPrinter(nullptr);
    }
    ~SalesEndToEndTest() override { QDir::setCurrent(m_previousFolder); }

    static Rig* rig;
    QString m_previousFolder;
};

Rig* SalesEndToEndTest::rig = nullptr;

TEST_F(SalesEndToEndTest, SaleInSaoPauloIsIssuedReportedWrittenPrintedAndCancelled) {
    useCompany(1, {{"auto_issue", true}});
    SalesController controller;
    // The third figure is the difference of the first two: 145.7 − 143.8 = 1.9.
    controller.create(std::nullopt, 143.8, 145.7, 1.9, m_cashierId, 1, salePayments(), saleItems());

    // On a timeout, the navigation events are printed so the failure shows how far the sale got.
    ASSERT_TRUE(waitUntil([] { return !rig->simulator.requests().empty(); }, 20s))
        << m_navigation.events().join(QLatin1Char(',')).toStdString();
    const std::string sent = rig->simulator.requests().back();
    EXPECT_EQ(sent.substr(0, 2), "2|");
    EXPECT_NE(sent.find("|12345678|<CFe><infCFe versaoDadosEnt=\"0.07\">"), std::string::npos) << sent;

    ASSERT_TRUE(waitUntil(
        [&] { return m_navigation.shows(QStringLiteral("snackbar: Cupom Fiscal impresso com sucesso.")); },
        30s))
        << m_navigation.events().join(QLatin1Char(',')).toStdString();
    const std::vector<std::string> jobs = rig->printer.waitForJobs(1, 30s);
    // waitForJobs may return fewer jobs after 30 s, so the count is asserted before jobs[0] is
    // read.
    ASSERT_EQ(jobs.size(), 1u) << m_navigation.events().join(QLatin1Char(',')).toStdString();
    // Over 500 bytes rules out an empty or near-empty job.
    EXPECT_GT(jobs[0].size(), 500u);
    ASSERT_TRUE(waitUntil(
        [&] { return m_navigation.shows(QStringLiteral("snackbar: Cupom Fiscal impresso com sucesso.")); }));
    EXPECT_TRUE(m_navigation.shows(QStringLiteral("success: Venda concluída com sucesso!")));
    EXPECT_TRUE(m_navigation.shows(QStringLiteral("snackbar: Cupom Fiscal Emitido com sucesso")));

    // A missing stored id becomes 0, so fetchSale finds no real sale and the checks below fail.
    const qint64 saleId = StorageService::storage().read(StorageService::kIdXml).integer().value_or(0);
    Sale sale = fetchSale(saleId);
    EXPECT_EQ(sale.status, QStringLiteral("ISSUED"));
    ASSERT_TRUE(sale.access_key && sale.authorization_xml);
    EXPECT_EQ(sale.access_key->size(), 44);
    EXPECT_TRUE(sale.authorization_xml->startsWith(QStringLiteral("<?xml")) ||
                sale.authorization_xml->startsWith(QStringLiteral("<CFe")));
    EXPECT_EQ(appDataFile("sale_" + std::to_string(saleId) + "_cfe.xml"),
              sale.authorization_xml->toStdString());
    // The haircut (50.00) is paid in the sale but is not in the CF-e: its payments stop at the
    // products' 93.80, and the device reports no change.
    EXPECT_NE(sent.find("<pgto><MP><cMP>"), std::string::npos) << sent;
    EXPECT_NE(sent.find("<vMP>93.80</vMP></MP></pgto>"), std::string::npos) << sent;
    EXPECT_TRUE(sale.authorization_xml->contains(QStringLiteral("<vCFe>93.80</vCFe>")));
    EXPECT_TRUE(sale.authorization_xml->contains(QStringLiteral("<vTroco>0.00</vTroco>")))
        << sale.authorization_xml->toStdString();
    // Advancing the fake scheduler fires the delayed return to the home screen without real
    // waiting.
    m_scheduler.advance(2s);
    EXPECT_TRUE(m_navigation.shows(QStringLiteral("home: 0")));

    sale.emission_at = m_clock.now().addSecs(-60); // what the backend keeps is read back in its own zone
    controller.cancelSale(sale, QStringLiteral("Cliente desistiu"));
    // This is checked right after cancelSale with no wait, so the cancellation must reach the
    // device before cancelSale returns.
    EXPECT_EQ(rig->simulator.requests().back().substr(0, 2), "3|");
    ASSERT_TRUE(sale.cancel_xml);
    EXPECT_TRUE(sale.cancel_xml->contains(QStringLiteral("CFeCanc")));
    EXPECT_EQ(appDataFile("cancel_sale_" + std::to_string(saleId) + "_cfe.xml"),
              sale.cancel_xml->toStdString());
    ASSERT_TRUE(waitUntil(
        [&] { return m_navigation.shows(QStringLiteral("success: Venda cancelada com sucesso!")); }));
    // The sale is fetched again so the status comes from the backend and not from the local copy.
    EXPECT_EQ(fetchSale(saleId).status, QStringLiteral("CANCELED"));
}

} // namespace
