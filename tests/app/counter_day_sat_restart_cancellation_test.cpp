// The application ended once a sale's CF-e was in its file and before the backend heard of it,
// then started again: cancelling the sale reports the CF-e, cancels it on the SAT device and only
// then cancels the sale at the backend, so that no valid CF-e is left that nobody knows of.
#include "counter_day_restart_fixture.h"

#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <string>

namespace {

using namespace std::chrono_literals;
using testsupport::waitUntil;

class SatRestartCancellationTest : public counterday::RestartFixture {
protected:
    SatRestartCancellationTest() : RestartFixture(QStringLiteral("sat_restart_cancellation")) {}
};

TEST_F(SatRestartCancellationTest, ACfeTheBackendNeverHeardOfIsCancelledOnTheDeviceBeforeTheSale) {
    const std::string report = "/private/v1/pos/cfe_issue";
    session.openCashier();
    // The report of the CF-e gets no answer before the application is ended, and is never recorded.
    session.backend().overrideRoute("PUT", report,
                                    {200, "application/json", R"({"content":{"result":"success"}})", 10min});
    const std::size_t issuedBefore = rig->simulator.salesIssued();
    const std::size_t cancelledBefore = rig->simulator.cancellationsIssued();
    ASSERT_NO_FATAL_FAILURE(startTheApplication());
    ASSERT_TRUE(waitUntil([&] { return !requests("PUT", report).empty(); }, 180s))
        << "the CF-e was not reported";
    const qint64 saleId = lastSaleId();
    const std::string cfeFile = "sale_" + std::to_string(saleId) + "_cfe.xml";
    ASSERT_TRUE(appDataFileExists(cfeFile));
    ASSERT_NO_FATAL_FAILURE(endTheApplication());
    session.backend().clearOverrides();
    EXPECT_EQ(rig->simulator.salesIssued(), issuedBefore + 1);

    ASSERT_NO_FATAL_FAILURE(signIn(1));
    EXPECT_EQ(fetchSale(saleId).status, QStringLiteral("DONE"));
    ASSERT_NO_FATAL_FAILURE(cancelFromHistory(saleId, QStringLiteral("Desistiu")));
    ASSERT_TRUE(waitForTop(QStringLiteral("successDialog"))) << messageText().toStdString();
    EXPECT_EQ(find<QLabel>(QStringLiteral("successText"))->text(),
              QStringLiteral("Venda cancelada com sucesso!"));
    snap(QStringLiteral("cancelled_after_restart"));
    EXPECT_EQ(rig->simulator.cancellationsIssued(), cancelledBefore + 1);
    EXPECT_EQ(rig->simulator.salesIssued(), issuedBefore + 1);
    const Sale sale = fetchSale(saleId);
    EXPECT_EQ(sale.status, QStringLiteral("CANCELED"));
    ASSERT_TRUE(sale.authorization_xml);
    EXPECT_EQ(appDataFile(cfeFile), sale.authorization_xml->toStdString());
    EXPECT_NE(appDataFile("cancel_sale_" + std::to_string(saleId) + "_cfe.xml").find("<CFeCanc>"),
              std::string::npos);
    EXPECT_EQ(requests("PUT", report).size(), 2U);
}

} // namespace
