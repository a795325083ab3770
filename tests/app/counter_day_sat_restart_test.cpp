// The application ended while the SAT device holds a sale's reply (the operator ends the frozen
// window, or the power goes), then started again: the CF-e the device issued meanwhile is taken
// from the device, never issued a second time. The application that is ended runs in a process
// of its own, this test program started again in the part below that sells and issues; the one
// started again is this process's window.
#include "counter_day_fixture.h"

#include "app/widgets/theme.h"
#include "core/runtime/app_settings.h"
#include "support/process_exit.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <csignal>
#include <filesystem>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;
using testsupport::waitUntil;

// What the application to be ended is given by the test that starts it.
constexpr const char* kBackendVariable = "QUORVEL_RESTART_BACKEND";
constexpr const char* kAppDataVariable = "QUORVEL_RESTART_APPDATA";
constexpr const char* kChildTest = "SatRestartChild.DISABLED_SellsAndIssuesUntilEnded";

// The application that is ended: on the backend stand-in, the SAT device and the application-data
// folder of the test that started it, which holds the rig.
class SatRestartChild : public counterday::CounterDayFixture {
protected:
    static void SetUpTestSuite() { widgets::Theme::apply(*qApp); }
    static void TearDownTestSuite() {}
    SatRestartChild() : CounterDayFixture(QStringLiteral("sat_restart_ended")) {}
};

// Run only by the test below, in the process it starts and ends.
TEST_F(SatRestartChild, DISABLED_SellsAndIssuesUntilEnded) {
    // Ended with the test that started it, whatever becomes of that one.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const QString backend = qEnvironmentVariable(kBackendVariable);
    ASSERT_FALSE(backend.isEmpty());
    AppSettings::setOverride(AppSetting::BackendUrl, backend);
    qputenv("QUORVEL_APPDATA_DIR", qgetenv(kAppDataVariable));
    ASSERT_NO_FATAL_FAILURE(signIn(1));
    sellShampooAndIssue();
    // The device holds the reply: the window waits in the SAT library until the process ends.
    waitUntil([] { return false; }, 5min);
}

class SatRestartTest : public counterday::CounterDayFixture {
protected:
    SatRestartTest() : CounterDayFixture(QStringLiteral("sat_restart")) {}
    ~SatRestartTest() override {
        if (m_application > 0) {
            kill(m_application, SIGKILL);
            testsupport::waitForExit(m_application, std::chrono::steady_clock::now() + 30s);
        }
        rig->simulator.setOptions({});
    }

    // Starts this program again on the application part above, over this test's backend and
    // application-data folder.
    void startTheApplication() {
        std::vector<std::string> variables = {
            std::string(kBackendVariable) + "=" + session.backend().baseUrl(),
            std::string(kAppDataVariable) + "=" + appData.path().string(),
        };
        for (char** variable = environ; *variable; ++variable)
            variables.emplace_back(*variable);
        std::vector<char*> environment;
        for (std::string& variable : variables)
            environment.push_back(variable.data());
        environment.push_back(nullptr);
        std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
        std::string all = "--gtest_also_run_disabled_tests";
        std::string filter = std::string("--gtest_filter=") + kChildTest;
        char* arguments[] = {program.data(), all.data(), filter.data(), nullptr};
        ASSERT_EQ(
            posix_spawn(&m_application, program.c_str(), nullptr, nullptr, arguments, environment.data()), 0);
    }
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
    qint64 lastSaleId() {
        return session.backend().withData(
            [](standin::BackendData& data) { return data.sales.back()["id"].get<qint64>(); });
    }

    pid_t m_application = 0;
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

    ASSERT_EQ(kill(m_application, SIGKILL), 0);
    const std::optional<int> status =
        testsupport::waitForExit(m_application, std::chrono::steady_clock::now() + 30s);
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL);
    m_application = 0;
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
