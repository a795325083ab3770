// The demo as a newcomer meets it: scripts/run-demo over this build, with the real stand-ins and
// the real application (offscreen): its banner, a receipt printed through its queue, and what is
// left once it ends.
#include "support/temp_folder.h"
#include "support/wait_until.h"
#include "tools/backend/backend_data.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The text after `label` up to the end of its line; empty when `text` has no such label.
std::string valueAfter(const std::string& text, const std::string& label) {
    const std::size_t at = text.find(label);
    if (at == std::string::npos)
        return {};
    const std::size_t start = at + label.size();
    return text.substr(start, text.find('\n', start) - start);
}

std::vector<pid_t> childrenOf(pid_t parent) {
    const std::string id = std::to_string(parent);
    std::ifstream list("/proc/" + id + "/task/" + id + "/children");
    std::vector<pid_t> children;
    for (pid_t child = 0; list >> child;)
        children.push_back(child);
    return children;
}

std::string commandOf(pid_t pid) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

bool alive(pid_t pid) {
    return ::kill(pid, 0) == 0;
}

// One run of the demo in a process group of its own, as a terminal runs a command, with its
// console in a file.
class DemoRun {
public:
    explicit DemoRun(std::vector<std::string> options = {}) {
        std::vector<std::string> arguments = {"bash", QUORVEL_SOURCE_ROOT "/scripts/run-demo"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::setenv("QUORVEL_BUILD_DIR", QUORVEL_BUILD_ROOT, 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, m_console.c_str(), O_WRONLY | O_CREAT,
                                         0600);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setpgroup(&attributes, 0);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        if (posix_spawn(&m_pid, "/bin/bash", &actions, &attributes, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    // A run that a failed check left going is ended as Ctrl+C ends it, so that it cleans up
    // after itself, or else killed.
    ~DemoRun() {
        if (m_pid <= 0 || m_ended)
            return;
        pressCtrlC();
        if (!ended()) {
            ::kill(-m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    DemoRun(const DemoRun&) = delete;
    DemoRun& operator=(const DemoRun&) = delete;

    std::string console() const { return m_pid > 0 ? testsupport::readFile(m_console) : std::string(); }
    // The console once the banner is all there (up to its last line).
    std::string banner() const {
        testsupport::waitUntil([this] { return console().find("Feche a janela") != std::string::npos; }, 60s);
        return console();
    }
    // The four stand-ins and the application, once the demo has started them all (the
    // application comes after the banner); empty when it never does.
    std::vector<pid_t> parts() const {
        std::vector<pid_t> started;
        testsupport::waitUntil([&] { return (started = childrenOf(m_pid)).size() == 5; }, 60s);
        return started.size() == 5 ? started : std::vector<pid_t>();
    }

    // Ctrl+C in the terminal: SIGINT to every process of the foreground group.
    void pressCtrlC() const { ::kill(-m_pid, SIGINT); }
    // Ends the application, as closing its window does.
    void closeApplication() const {
        for (pid_t part : parts())
            if (commandOf(part) == "quorvel_pdv")
                ::kill(part, SIGTERM);
    }
    // Whether the demo ended in time.
    bool ended() {
        m_ended = m_ended ||
                  testsupport::waitUntil([this] { return ::waitpid(m_pid, nullptr, WNOHANG) == m_pid; }, 60s);
        return m_ended;
    }

private:
    testsupport::TempFolder m_folder;
    std::string m_console = (m_folder.path() / "console.txt").string();
    pid_t m_pid = -1;
    bool m_ended = false;
};

// Hands a raw job to the demo's queue, as the application does, and waits for its picture.
bool printsAReceipt(const std::string& banner, const fs::path& job) {
    const fs::path demoFolder = valueAfter(banner, "Pasta da demonstração: ");
    const fs::path receipts = valueAfter(banner, "Recibos impressos aparecem em: ");
    testsupport::writeFile(job, "RECIBO DE TESTE\n\x1DV0");
    const std::string print = "CUPS_SERVER='" + (demoFolder / "cups" / "cups.sock").string() +
                              "' lp -d PRINTER_QUORVEL -o raw '" + job.string() + "' >/dev/null";
    // The picture is written before its text is.
    const fs::path text = receipts / "recibo_001.txt";
    return std::system(print.c_str()) == 0 &&
           testsupport::waitUntil(
               [&] {
                   return fs::exists(text) &&
                          testsupport::readFile(text).find("RECIBO DE TESTE") != std::string::npos;
               },
               60s);
}

// The products the banner offers to scan, with the name it gives each.
std::vector<std::pair<std::string, std::string>> bannerBarcodes(const std::string& banner) {
    std::vector<std::pair<std::string, std::string>> offered;
    const std::regex line(R"(\n    (\d{13})  ([^\n]+))");
    for (std::sregex_iterator at(banner.begin(), banner.end(), line), end; at != end; ++at)
        offered.emplace_back((*at)[1], (*at)[2]);
    return offered;
}

TEST(RunDemoTest, TheBannerNamesTheAccountTheActivationCodeAndThreeProductsToScan) {
    DemoRun demo;
    const std::string banner = demo.banner();
    EXPECT_NE(banner.find("Conta: operador@quorvel.com.br, senha quorvel123"), std::string::npos) << banner;
    EXPECT_NE(banner.find("Código de ativação do SAT: 12345678"), std::string::npos) << banner;
    EXPECT_NE(banner.find("--keep-receipts PASTA"), std::string::npos) << banner;

    const auto offered = bannerBarcodes(banner);
    ASSERT_EQ(offered.size(), 3u) << banner;
    const Json products = standin::BackendData::demo().products;
    int byWeight = 0;
    for (const auto& [barcode, shown] : offered) {
        const auto product = std::find_if(products.begin(), products.end(),
                                          [&](const Json& p) { return p["bar_code"] == barcode; });
        ASSERT_NE(product, products.end()) << barcode;
        EXPECT_EQ(shown.rfind((*product)["name"].get<std::string>(), 0), 0u) << shown;
        EXPECT_NE((*product)["available"], 0) << shown; // in stock: the sale goes through
        byWeight += (*product)["capture_weight_on_scale"].get<bool>();
    }
    EXPECT_EQ(byWeight, 1);
}

TEST(RunDemoTest, PrintsThroughItsQueueAndLeavesNothingOnceTheApplicationIsClosed) {
    testsupport::TempFolder scratch;
    DemoRun demo;
    const std::string banner = demo.banner();
    const fs::path demoFolder = valueAfter(banner, "Pasta da demonstração: ");
    ASSERT_TRUE(fs::is_directory(demoFolder)) << banner;
    const std::vector<pid_t> parts = demo.parts();
    ASSERT_FALSE(parts.empty()) << demo.console();
    // Run as root, the print server's backend reads each job as another user.
    EXPECT_TRUE(printsAReceipt(banner, scratch.file("job.bin"))) << demo.console();

    demo.closeApplication();
    ASSERT_TRUE(demo.ended());
    // Sent anywhere but to the stand-in, the update check the application makes as it starts
    // fails within a few tenths of a second and says so on the console.
    EXPECT_EQ(demo.console().find("quorvel.updates"), std::string::npos) << demo.console();
    EXPECT_FALSE(fs::exists(demoFolder));
    for (const pid_t part : parts)
        EXPECT_FALSE(alive(part)) << commandOf(part);
}

TEST(RunDemoTest, CtrlCEndsItAndKeepsOnlyTheReceiptsAskedFor) {
    testsupport::TempFolder kept;
    DemoRun demo({"--keep-receipts", (kept.path() / "recibos").string()});
    const std::string banner = demo.banner();
    const fs::path demoFolder = valueAfter(banner, "Pasta da demonstração: ");
    EXPECT_EQ(valueAfter(banner, "Recibos impressos aparecem em: "), (kept.path() / "recibos").string());
    ASSERT_FALSE(demo.parts().empty()) << demo.console();
    ASSERT_TRUE(printsAReceipt(banner, kept.file("job.bin"))) << demo.console();

    demo.pressCtrlC();
    ASSERT_TRUE(demo.ended());
    EXPECT_FALSE(fs::exists(demoFolder));
    EXPECT_TRUE(fs::exists(kept.path() / "recibos" / "recibo_001.png"));
}

} // namespace
