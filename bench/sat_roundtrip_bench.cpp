// One EnviarDadosVenda round trip through the real shared library against the device
// simulator answering at once, with a 200-item sale; beside it what the library adds to the
// exchange: the XML repair and the sale check, and the same line exchanged over the bare
// pseudo-terminal without the library.
#include "satlib/api/xml_repair.h"
#include "satlib/verify/sale_xml_fixture.h"
#include "satlib/verify/verify_sale_xml.h"
#include "support/temp_folder.h"
#include "tools/satsim/sat_simulator.h"

#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kItems = 200;
constexpr const char* kCode = satsim::SatResponder::kDefaultActivationCode;

const std::string& sale() {
    static const std::string xml = satlibtest::saleXml(satlibtest::saleItems(kItems),
                                                       "<dest><CPF>12345678909</CPF>"
                                                       "<xNome>MARIA</xNome></dest>",
                                                       "<MP><cMP>01</cMP><vMP>2000.00</vMP></MP>");
    return xml;
}

// The simulator published before the library loads, so the library finds it on its own.
struct Rig {
    Rig() : simulator(folder.path() / "sat") {
        setenv("MOVANE_SYSFS_ROOT", simulator.sysfsRoot().c_str(), 1);
        setenv("MOVANE_DEV_DIR", simulator.deviceFolder().c_str(), 1);
        handle = dlopen(MOVANE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            throw std::runtime_error(dlerror());
        }
        send = reinterpret_cast<decltype(send)>(dlsym(handle, "EnviarDadosVenda"));
        release = reinterpret_cast<decltype(release)>(dlsym(handle, "DesalocarString"));
    }
    testsupport::TempFolder folder;
    satsim::SatSimulator simulator;
    void* handle = nullptr;
    char* (*send)(int, const char*, const char*) = nullptr;
    void (*release)(char*) = nullptr;
};

Rig& rig() {
    static Rig instance;
    return instance;
}

void BM_EnviarDadosVendaRoundTrip(benchmark::State& state) {
    Rig& r = rig();
    int session = 1;
    for (auto _ : state) {
        char* reply = r.send(session++ % 999999, kCode, sale().c_str());
        if (reply[0] == '\0') {
            state.SkipWithError("empty reply");
        }
        r.release(reply);
    }
    state.SetLabel(std::to_string(sale().size()) + " bytes of sale XML");
}

// The same request line over the bare terminal: write it, read up to the reply's line feed.
void BM_BareLineExchange(benchmark::State& state) {
    Rig& r = rig();
    r.simulator.unplug(); // the library holds the published port; a fresh terminal for this one
    r.simulator.replug();
    const int fd = ::open(r.simulator.portPath().c_str(), O_RDWR | O_NOCTTY);
    termios raw{};
    tcgetattr(fd, &raw);
    cfmakeraw(&raw);
    tcsetattr(fd, TCSANOW, &raw);
    const std::string line = std::string("2|000001|") + kCode + "|" + sale() + "\n";
    std::string reply;
    char chunk[65536];
    for (auto _ : state) {
        reply.clear();
        for (std::size_t sent = 0; sent < line.size();) {
            sent += static_cast<std::size_t>(
                std::max<ssize_t>(0, ::write(fd, line.data() + sent, line.size() - sent)));
        }
        while (reply.find('\n') == std::string::npos) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n <= 0) {
                state.SkipWithError("terminal gone");
                break;
            }
            reply.append(chunk, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
}

void BM_SaleRepair(benchmark::State& state) {
    for (auto _ : state) {
        std::string copy = sale();
        Movanelib::Api::repairFiscalXml(copy);
        benchmark::DoNotOptimize(copy);
    }
}

void BM_SaleCheck(benchmark::State& state) {
    for (auto _ : state) {
        const auto check = Movanelib::Verify::verifySaleXml(sale());
        if (!check.passed) {
            state.SkipWithError(check.message.c_str());
        }
    }
}

constexpr int kRepetitions = 9;

} // namespace

BENCHMARK(BM_EnviarDadosVendaRoundTrip)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SaleRepair)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SaleCheck)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
// Last: it takes the terminal away from the library.
BENCHMARK(BM_BareLineExchange)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
