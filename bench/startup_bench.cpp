// The application's start-up, as the operator meets it: the real quorvel_pdv started as a new
// process against the backend stand-in (offscreen), timed from the start of the process to the
// login window painted, and its resident memory once signed in with the home page shown. The
// probe plugin (startup_probe/) reports from inside the process. Every start uses the same
// store folder, as a counter machine does; one untimed start first creates its box and key.
// Run it from an optimised build: build-bench/bench/startup_bench (median of 10 starts).
#include "support/temp_folder.h"
#include "tools/backend/backend_server.h"

#include <benchmark/benchmark.h>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <stdexcept>
#include <string>

extern char** environ;

namespace {

constexpr int kStartTimeoutMs = 30000;
constexpr double kKiBPerMiB = 1024.0;

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// The probe's "startup-probe: <what> <value>" lines of one start.
using ProbeReport = std::map<std::string, long long>;

void readProbeLines(const std::string& text, ProbeReport& report) {
    static const std::string kPrefix = "startup-probe: ";
    std::size_t at = 0;
    while ((at = text.find(kPrefix, at)) != std::string::npos) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            return;
        const std::string line = text.substr(at + kPrefix.size(), end - at - kPrefix.size());
        const std::size_t blank = line.find(' ');
        report[line.substr(0, blank)] = std::stoll(line.substr(blank + 1));
        at = end;
    }
}

// Starts the application, collects the probe's report from its stderr until it exits.
ProbeReport startOnce(long long& startedNs) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    char program[] = QUORVEL_PDV;
    char* argv[] = {program, nullptr};
    pid_t child = 0;
    startedNs = monotonicNs();
    const int spawned = posix_spawn(&child, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0)
        throw std::runtime_error("quorvel_pdv did not start");

    std::string output;
    char buffer[4096];
    pollfd entry{pipeFds[0], POLLIN, 0};
    while (poll(&entry, 1, kStartTimeoutMs) > 0) {
        const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        output.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeFds[0]);
    kill(child, SIGKILL); // only when it hung: it quits by itself once measured
    int status = 0;
    waitpid(child, &status, 0);
    ProbeReport report;
    readProbeLines(output, report);
    if (!report.count("shown") || !report.count("home-rss"))
        throw std::runtime_error("no complete probe report; the application wrote:\n" + output);
    return report;
}

// The stand-in, the private folders and the environment the application starts in.
class StartupEnvironment {
public:
    StartupEnvironment() {
        backend.start();
        const std::string url = backend.baseUrl();
        const auto folder = [this](const char* name) { return (root.path() / name).string(); };
        const std::map<std::string, std::string> variables{
            {"QT_QPA_PLATFORM", "offscreen"},
            {"QT_PLUGIN_PATH", PROBE_PLUGIN_PATH},
            {"QT_QPA_GENERIC_PLUGINS", "quorvelstartupprobe"},
            {"QUORVEL_BACKEND_URL", url},
            {"QUORVEL_CEP_URL", url},
            {"QUORVEL_UPDATE_SERVER_URL", url},
            {"QUORVEL_SETTINGS_FILE", folder("quorvel_pdv.ini")},
            {"QUORVEL_DOCUMENTS_DIR", folder("documents")},
            {"QUORVEL_APPDATA_DIR", folder("appdata")},
            {"QUORVEL_CONFIG_DIR", folder("config")},
            {"QUORVEL_SECRET_STORE", "file"},
        };
        for (const auto& [name, value] : variables)
            setenv(name.c_str(), value.c_str(), 1);
        long long unused = 0;
        startOnce(unused); // creates the store's box and key
    }

    testsupport::TempFolder root;
    standin::BackendServer backend;
};

void BM_StartUp(benchmark::State& state) {
    static StartupEnvironment environment;
    for (auto _ : state) {
        long long startedNs = 0;
        const ProbeReport report = startOnce(startedNs);
        state.SetIterationTime(static_cast<double>(report.at("shown") - startedNs) / 1e9);
        state.counters["to_qapplication_ms"] = static_cast<double>(report.at("loaded") - startedNs) / 1e6;
        state.counters["login_rss_MiB"] = static_cast<double>(report.at("shown-rss")) / kKiBPerMiB;
        state.counters["home_rss_MiB"] = static_cast<double>(report.at("home-rss")) / kKiBPerMiB;
    }
}
// The time is the cold start to the login window shown; the median of 10 starts is reported.
BENCHMARK(BM_StartUp)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
