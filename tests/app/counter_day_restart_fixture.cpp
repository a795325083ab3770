#include "counter_day_restart_fixture.h"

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
#include <sys/prctl.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace counterday {
namespace {

using namespace std::chrono_literals;

// What the application to be ended is given by the test that starts it.
constexpr const char* kBackendVariable = "QUORVEL_RESTART_BACKEND";
constexpr const char* kAppDataVariable = "QUORVEL_RESTART_APPDATA";
constexpr const char* kChildTest = "SatRestartChild.DISABLED_SellsAndIssuesUntilEnded";

// The application that is ended: on the backend stand-in, the SAT device and the application-data
// folder of the test that started it, which holds the rig.
class SatRestartChild : public CounterDayFixture {
protected:
    static void SetUpTestSuite() { widgets::Theme::apply(*qApp); }
    static void TearDownTestSuite() {}
    SatRestartChild() : CounterDayFixture(QStringLiteral("sat_restart_ended")) {}
};

// Run only by RestartFixture, in the process it starts and ends.
TEST_F(SatRestartChild, DISABLED_SellsAndIssuesUntilEnded) {
    // Ended with the test that started it, whatever becomes of that one.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const QString backend = qEnvironmentVariable(kBackendVariable);
    ASSERT_FALSE(backend.isEmpty());
    AppSettings::setOverride(AppSetting::BackendUrl, backend);
    qputenv("QUORVEL_APPDATA_DIR", qgetenv(kAppDataVariable));
    ASSERT_NO_FATAL_FAILURE(signIn(1));
    sellShampooAndIssue();
    // The application waits (in the SAT library, or for the backend) until the process ends.
    testsupport::waitUntil([] { return false; }, 5min);
}

} // namespace

RestartFixture::~RestartFixture() {
    if (m_application > 0)
        endTheApplication();
    rig->simulator.setOptions({});
}

void RestartFixture::startTheApplication() {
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
    ASSERT_EQ(posix_spawn(&m_application, program.c_str(), nullptr, nullptr, arguments, environment.data()),
              0);
}

void RestartFixture::endTheApplication() {
    ASSERT_GT(m_application, 0);
    ASSERT_EQ(kill(m_application, SIGKILL), 0);
    const std::optional<int> status =
        testsupport::waitForExit(m_application, std::chrono::steady_clock::now() + 30s);
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL);
    m_application = 0;
}

qint64 RestartFixture::lastSaleId() {
    return session.backend().withData(
        [](standin::BackendData& data) { return data.sales.back()["id"].get<qint64>(); });
}

} // namespace counterday
