// SAT_MOVANE.dll end to end under wine: the simulator's pseudo-terminal is the COM port of
// the wine prefix, and a Windows program (tests/satlib/windows/sat_dll_client.cpp) uses the
// DLL through it as the application does. Prints every step of the program and the simulator's
// log of the requests it received.
//   sat_dll_wine_test <wine64> <sat_dll_client.exe> <SAT_MOVANE.dll>   (with WINEPREFIX set)
#include "satlib/e2e/piped_program.h"
#include "support/pipe_fields.h"
#include "support/temp_folder.h"
#include "tools/satsim/sat_simulator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const char* kPortName = "COM7";
constexpr const char* kPortLink = "com7"; // its name among the prefix's devices
constexpr const char* kCode = satsim::SatResponder::kDefaultActivationCode;

struct Paths {
    std::string wine64;
    std::string client;
    std::string dll;
} gPaths;

struct Step {
    long long milliseconds = -1;
    std::string result;
    Clock::time_point reported;
};

// The port wine opens for kPortName: a link in the prefix to the simulator's stable node,
// which follows the device through unplugging and plugging in again. Removed afterwards.
class ComPortLink {
public:
    explicit ComPortLink(const fs::path& target) {
        const char* prefix = std::getenv("WINEPREFIX");
        if (!prefix)
            throw std::runtime_error("WINEPREFIX is not set");
        m_link = fs::path(prefix) / "dosdevices" / kPortLink;
        fs::remove(m_link);
        fs::create_symlink(target, m_link);
    }
    ~ComPortLink() {
        std::error_code ignored;
        fs::remove(m_link, ignored);
    }

private:
    fs::path m_link;
};

// Plays the device for the program's sync requests and keeps each step it reports.
class Session {
public:
    Session() : m_simulator(m_folder.path() / "sat"), m_port(m_simulator.portPath()) {}

    // Runs the program's scenario ("day" or "exit") to its end.
    void run(const std::string& scenario) {
        satlibtest::PipedProgram client({gPaths.wine64, gPaths.client, gPaths.dll, kPortName, kCode, scenario});
        const auto deadline = Clock::now() + 120s;
        while (const std::optional<std::string> line = client.readLine(deadline)) {
            const std::size_t tab = line->find('\t');
            const std::string name = line->substr(0, tab);
            const std::string rest = tab == std::string::npos ? std::string() : line->substr(tab + 1);
            if (name == "sync")
                answerSync(rest, client);
            else
                keep(name, rest);
        }
        exitStatus = client.wait(deadline);
        ended = Clock::now();
    }

    const Step& step(const std::string& name) const {
        static const Step missing;
        const auto found = steps.find(name);
        return found == steps.end() ? missing : found->second;
    }

    // The requests the device received, as its log shows them: command code and session only,
    // since the fields after them hold the activation code.
    std::vector<std::string> requestLog() const {
        std::vector<std::string> log;
        for (const std::string& request : m_simulator.requests()) {
            const std::size_t second = request.find('|', request.find('|') + 1);
            log.push_back(request.substr(0, second));
        }
        return log;
    }

    std::map<std::string, Step> steps;
    int exitStatus = -1;
    Clock::time_point unplugged;
    Clock::time_point ended;

private:
    void answerSync(const std::string& what, satlibtest::PipedProgram& client) {
        std::cout << "-- " << what << std::endl;
        if (what == "unplug during the next command") {
            // The device thinks long enough for the command to be caught waiting.
            satsim::SimulatorOptions options;
            options.replyDelay = 30s;
            m_simulator.setOptions(options);
            const std::size_t received = m_simulator.requests().size();
            client.writeLine("ok");
            ASSERT_TRUE(m_simulator.waitForRequests(received + 1, 30s));
            unplugged = Clock::now();
            m_simulator.unplug();
        } else if (what == "plug in again") {
            m_simulator.setOptions({});
            m_simulator.replug();
            client.writeLine("ok");
        } else if (what == "stay silent") {
            satsim::SimulatorOptions options;
            options.mode = satsim::AnswerMode::Silent;
            m_simulator.setOptions(options);
            m_commandsBefore = m_simulator.requests().size();
            client.writeLine("ok");
        } else if (what == "the command waits") {
            EXPECT_TRUE(m_simulator.waitForRequests(m_commandsBefore + 1, 30s));
            client.writeLine("ok");
        } else {
            ADD_FAILURE() << "unknown sync request: " << what;
            client.writeLine("ok");
        }
    }

    void keep(const std::string& name, const std::string& rest) {
        const std::size_t tab = rest.find('\t');
        Step step;
        step.milliseconds = std::atoll(rest.substr(0, tab).c_str());
        step.result = tab == std::string::npos ? std::string() : rest.substr(tab + 1);
        step.reported = Clock::now();
        const std::string shown = step.result.size() > 100 ? step.result.substr(0, 100) + "…" : step.result;
        std::cout << name << " (" << step.milliseconds << " ms): \"" << shown << "\"" << std::endl;
        steps[name] = step;
    }

    testsupport::TempFolder m_folder;
    satsim::SatSimulator m_simulator;
    ComPortLink m_port;
    std::size_t m_commandsBefore = 0;
};

TEST(SatDllUnderWineTest, ACounterDayThroughAComPort) {
    Session session;
    session.run("day");
    std::cout << "requests the simulator received:" << std::endl;
    for (const std::string& request : session.requestLog())
        std::cout << "  " << request << std::endl;

    EXPECT_EQ(session.exitStatus, 0);
    EXPECT_EQ(session.step("LoadLibrary").result, "ok");
    // No USB device under wine: nothing is found until a port is configured.
    EXPECT_EQ(session.step("DispositivoConectado").result, "false");
    EXPECT_EQ(session.step("ConsultarSAT without a port").result, "");
    EXPECT_EQ(session.step("ConfigurarPortaSerial").result, "1");
    EXPECT_EQ(session.step("ConsultarSAT").result, "000002|08000|SAT em operação||");

    const std::vector<std::string> sale = testsupport::pipeFields(session.step("EnviarDadosVenda").result);
    ASSERT_EQ(sale.size(), 12u) << session.step("EnviarDadosVenda").result;
    EXPECT_EQ(sale[0], "000003");
    EXPECT_EQ(sale[1], "06000");
    EXPECT_GT(sale[6].size(), 100u); // the CF-e
    EXPECT_EQ(sale[8].substr(0, 3), "CFe");
    EXPECT_EQ(sale[8].size(), 47u);

    const std::string refused = session.step("EnviarDadosVenda refused").result;
    EXPECT_EQ(refused.rfind("000004|06010|1999|Erro no XML: ", 0), 0u) << refused;
    EXPECT_EQ(testsupport::pipeFields(refused).size(), 6u) << refused;
    EXPECT_EQ(session.step("CancelarUltimaVenda").result.substr(0, 18), "000005|07000|0000|");

    const Step& cut = session.step("ConsultarStatusOperacional unplugged");
    EXPECT_EQ(cut.result, "");
    EXPECT_LT(cut.reported - session.unplugged, 1s);
    EXPECT_EQ(session.step("ConsultarSAT reconnecting").result, "");
    EXPECT_EQ(session.step("ConsultarSAT after the replug").result, "000008|08000|SAT em operação||");

    EXPECT_EQ(session.step("FreeLibrary").result, "ok");
    EXPECT_LT(session.step("FreeLibrary").milliseconds, 1000);
    const std::string counts = session.step("threads before and after").result;
    EXPECT_EQ(counts.substr(0, counts.find(' ')), counts.substr(counts.find(' ') + 1)) << counts;

    // The refused sale never reached the device; the unplugged command did, unanswered.
    EXPECT_EQ(session.requestLog(),
              (std::vector<std::string>{"4|000002", "2|000003", "3|000005", "6|000006", "4|000008"}));
}

// Windows ends the process's other threads before the DLL hears of its unload, so a command
// that was waiting for the device never lets go of the session's lock.
TEST(SatDllUnderWineTest, ProcessEndsAtOnceWhileACommandWaitsOnASilentDevice) {
    Session session;
    session.run("exit");
    EXPECT_EQ(session.step("ConfigurarPortaSerial").result, "1");
    ASSERT_EQ(session.step("exit").result, "");
    EXPECT_EQ(session.exitStatus, 0);
    EXPECT_LT(session.ended - session.step("exit").reported, 3s);
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 4) {
        std::cerr << "usage: sat_dll_wine_test <wine64> <sat_dll_client.exe> <SAT_MOVANE.dll>\n";
        return 2;
    }
    gPaths = {argv[1], argv[2], argv[3]};
    return RUN_ALL_TESTS();
}
