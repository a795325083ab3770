// The backend's database replaced by a fresh one that numbers its sales afresh (a computer moved
// from a test backend to the shop's, a database restored), and the application started again on
// the same folders: the CF-e this computer kept for the first sale of a number is never taken for
// the new sale of that number, which gets a CF-e of its own.
#include "counter_day_restart_fixture.h"

#include "core/fiscal/nfc_service.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace std::chrono_literals;
using testsupport::waitUntil;

class SatFreshBackendTest : public counterday::RestartFixture {
protected:
    SatFreshBackendTest() : RestartFixture(QStringLiteral("sat_fresh_backend")) {}

    bool anySaleIssued() {
        return session.backend().withData([](standin::BackendData& data) {
            for (const Json& sale : data.sales)
                if (sale.value("status", Json()) == "ISSUED")
                    return true;
            return false;
        });
    }
};

TEST_F(SatFreshBackendTest, ASaleNumberedAsAnEarlierOneGetsACfeOfItsOwn) {
    session.openCashier();
    const std::size_t issuedBefore = rig->simulator.salesIssued();
    ASSERT_NO_FATAL_FAILURE(startTheApplication());
    ASSERT_TRUE(waitUntil([&] { return anySaleIssued(); }, 180s)) << "the first sale was not issued";
    const qint64 first = lastSaleId();
    const std::string cfeFile = "sale_" + std::to_string(first) + "_cfe.xml";
    ASSERT_TRUE(appDataFileExists(cfeFile));
    const std::string firstCfe = appDataFile(cfeFile);
    const std::optional<NfcService::CfeInfo> firstIssued =
        NfcService::readCfe(QString::fromStdString(firstCfe));
    ASSERT_TRUE(firstIssued);
    ASSERT_NO_FATAL_FAILURE(endTheApplication());
    ASSERT_EQ(rig->simulator.salesIssued(), issuedBefore + 1);

    // A fresh backend on the same address, with the same demo data: it numbers its sales afresh.
    session.backend().withData([](standin::BackendData& data) { data = standin::BackendData::demo(); });
    session.openCashier();
    const std::size_t printedBefore = rig->printer.finishedConnections().size();
    ASSERT_NO_FATAL_FAILURE(signIn(1));
    ASSERT_TRUE(payAShampoo());
    const qint64 second = finishAndIssue();
    ASSERT_EQ(second, first) << "the fresh backend did not give the new sale the first one's number";
    ASSERT_EQ(receipts(printedBefore + 1).size(), printedBefore + 1);
    ASSERT_TRUE(waitForSnackbar(QStringLiteral("Cupom Fiscal impresso com sucesso.")));
    snap(QStringLiteral("issued_its_own_cfe"));

    EXPECT_EQ(rig->simulator.salesIssued(), issuedBefore + 2);
    const Sale sale = fetchSale(second);
    EXPECT_EQ(sale.status, QStringLiteral("ISSUED"));
    ASSERT_TRUE(sale.access_key && sale.authorization_xml);
    EXPECT_NE(*sale.access_key, firstIssued->accessKey);
    EXPECT_EQ(appDataFile(cfeFile), sale.authorization_xml->toStdString());
    // The first sale's CF-e is set aside, not lost.
    EXPECT_EQ(setAsideHolding(firstCfe).size(), 1U);
}

} // namespace
