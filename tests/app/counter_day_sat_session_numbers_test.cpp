// The file of the last SAT session numbers drawn, damaged or planted so that it names every
// number there is, in the application-data folder: the next sale is sold and issued through the
// window with the real library and the device simulator, and the window's thread is never held
// for long on the way.
#include "counter_day_fixture.h"

#include "core/fiscal/sat_session_numbers.h"
#include "support/thread_hold_probe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// How long the window's thread may be held while a sale is sold and issued: the call to the
// device holds it by design, for a moment here, where the simulator answers at once, even on a
// loaded machine. A window held longer is frozen; the SAT library waits 180 s for its device.
constexpr auto kNotFrozen = 5s;

// The session number of a request line to the device: its second field.
int sessionOf(const std::string& request) {
    std::istringstream fields(request);
    std::string command;
    std::string session;
    std::getline(fields, command, '|');
    std::getline(fields, session, '|');
    return std::stoi(session);
}

std::vector<int> numbersIn(const std::string& text) {
    std::istringstream lines(text);
    std::vector<int> numbers;
    for (std::string line; std::getline(lines, line);)
        numbers.push_back(std::stoi(line));
    return numbers;
}

class SatSessionNumbersWindowTest : public counterday::CounterDayFixture {
protected:
    SatSessionNumbersWindowTest() : CounterDayFixture(QStringLiteral("sat_numbers_every_one_named")) {}
};

TEST_F(SatSessionNumbersWindowTest, ASaleIsIssuedAtOnceWhenTheFileNamesEveryNumber) {
    ASSERT_NO_FATAL_FAILURE(openTheCounter());
    const std::string numbersFile = SatSessionNumbers::kFileName.toStdString();
    std::string everyNumber;
    for (int number = 10000; number <= 99999; ++number)
        everyNumber += std::to_string(number) + '\n';
    testsupport::writeFile(appData.path() / numbersFile, everyNumber);
    const std::size_t issuedBefore = rig->simulator.salesIssued();
    const std::size_t printedBefore = rig->printer.finishedConnections().size();
    ASSERT_TRUE(payAShampoo());

    testsupport::ThreadHoldProbe holds;
    const qint64 saleId = finishAndIssue();
    ASSERT_TRUE(waitForSnackbar(QStringLiteral("Cupom Fiscal Emitido com sucesso")));
    const testsupport::ThreadHoldProbe::Milliseconds longestHold = holds.longest();
    snap(QStringLiteral("issued"));

    EXPECT_LT(longestHold, kNotFrozen);
    EXPECT_EQ(rig->simulator.salesIssued(), issuedBefore + 1);
    const std::vector<std::string> requests = rig->simulator.requests();
    ASSERT_FALSE(requests.empty());
    const int session = sessionOf(requests.back());
    EXPECT_GE(session, 10000);
    EXPECT_LE(session, 99999);
    // Rewritten with what is kept: the session of this sale, and no more than are remembered.
    const std::vector<int> kept = numbersIn(appDataFile(numbersFile));
    EXPECT_LE(kept.size(), SatSessionNumbers::kRemembered);
    EXPECT_EQ(std::count(kept.begin(), kept.end(), session), 1);

    ASSERT_EQ(receipts(printedBefore + 1).size(), printedBefore + 1);
    ASSERT_TRUE(waitForSnackbar(QStringLiteral("Cupom Fiscal impresso com sucesso.")));
    snap(QStringLiteral("printed"));
    const Sale sale = fetchSale(saleId);
    EXPECT_EQ(sale.status, QStringLiteral("ISSUED"));
    ASSERT_TRUE(sale.authorization_xml);
    EXPECT_EQ(appDataFile("sale_" + std::to_string(saleId) + "_cfe.xml"),
              sale.authorization_xml->toStdString());
}

} // namespace
