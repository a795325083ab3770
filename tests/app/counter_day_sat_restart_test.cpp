// The application ended while the SAT device holds a sale's reply (the operator ends the frozen
// window, or the power goes), then started again: the CF-e the device issued meanwhile is taken
// from the device, never issued a second time.
#include "counter_day_restart_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace std::chrono_literals;

class SatRestartTest : public counterday::RestartFixture {
protected:
    SatRestartTest() : RestartFixture(QStringLiteral("sat_restart")) {}

    // The first sale request line that reaches the device from now on; empty when none comes.
    static std::string nextSaleAtTheDevice(std::chrono::milliseconds deadline) {
        const auto until = std::chrono::steady_clock::now() + deadline;
        for (std::size_t seen = rig->simulator.requests().size();; ++seen) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !rig->simulator.waitForRequests(seen + 1, left))
                return {};
            const std::string line = rig->simulator.requests()[seen];
            if (line.rfind("2|", 0) == 0)
                return line;
        }
    }
};

// The device issues the CF-e and holds its reply; the application is ended while it waits. The
// session it wrote down before sending is there after the restart, and " EMITIR NFE" from the
// sale's detail asks the device about it and takes the CF-e: one CF-e at the device, kept,
// reported and printed.
TEST_F(SatRestartTest, ACfeIssuedWhileTheApplicationWasEndedIsTakenFromTheDeviceAfterARestart) {
    session.openCashier();
    satsim::SimulatorOptions withheld;
    withheld.mode = satsim::AnswerMode::ReplyWithheld;
    rig->simulator.setOptions(withheld);
    const std::size_t issuedBefore = rig->simulator.salesIssued();
    ASSERT_NO_FATAL_FAILURE(startTheApplication());
    const std::string sale = nextSaleAtTheDevice(180s);
    ASSERT_FALSE(sale.empty()) << "the application sent no sale";
    const qint64 saleId = lastSaleId();
    const std::string sessionFile = "sale_" + std::to_string(saleId) + "_sat_session.txt";
    // Written down before the sale went out: the session number the device got.
    ASSERT_TRUE(std::filesystem::exists(appData.path() / sessionFile)) << "no session was written down";
    EXPECT_EQ(std::stoi(appDataFile(sessionFile)), std::stoi(sale.substr(2, sale.find('|', 2) - 2)));

    ASSERT_NO_FATAL_FAILURE(endTheApplication());
    EXPECT_EQ(rig->simulator.salesIssued(), issuedBefore + 1);

    const std::size_t salesSent = saleRequestsAtTheDevice();
    const std::size_t printedBefore = rig->printer.finishedConnections().size();
    ASSERT_NO_FATAL_FAILURE(signIn(1));
    EXPECT_EQ(fetchSale(saleId).status, QStringLiteral("DONE"));
    ASSERT_NO_FATAL_FAILURE(openDetail(saleId));
    snap(QStringLiteral("detail_after_restart"));
    click(QStringLiteral("saleFiscalButton"));
    ASSERT_EQ(receipts(printedBefore + 1).size(), printedBefore + 1);
    ASSERT_TRUE(waitForSnackbar(QStringLiteral("Cupom Fiscal impresso com sucesso.")));
    snap(QStringLiteral("issued_after_restart"));

    EXPECT_EQ(rig->simulator.salesIssued(), issuedBefore + 1);
    EXPECT_EQ(saleRequestsAtTheDevice(), salesSent);
    const Sale issued = fetchSale(saleId);
    EXPECT_EQ(issued.status, QStringLiteral("ISSUED"));
    ASSERT_TRUE(issued.authorization_xml);
    EXPECT_EQ(appDataFile("sale_" + std::to_string(saleId) + "_cfe.xml"),
              issued.authorization_xml->toStdString());
    EXPECT_FALSE(std::filesystem::exists(appData.path() / sessionFile));
    EXPECT_EQ(requests("PUT", "/private/v1/pos/cfe_issue").size(), 1U);
}

} // namespace
