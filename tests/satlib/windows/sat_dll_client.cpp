// A Windows program that uses SAT_MOVANE.dll as the point-of-sale application does: it loads
// the DLL by path, binds its functions by name and calls them over a COM port. The native
// driver (tests/satlib/e2e/sat_dll_wine_test.cpp) plays the device and judges every step.
//   sat_dll_client <dll> <port> <activation code> day|exit
// "day" runs a counter's day: a sale, a sale the checker refuses, its cancellation, the device
// pulled out during a command and plugged in again, and the unload. "exit" ends the program
// while a command waits on a silent device.
// Each step writes one line "<step>\t<milliseconds>\t<result>" to standard output. Where the
// device must change, the program writes "sync\t<what>" and waits for a line on standard
// input. Exit status: 0 after the last step, 2 on wrong arguments, 3 when the DLL did not
// load or lacks a function, 4 when the driver went away.
#include "satlib/verify/sale_xml_fixture.h"

// clang-format off
#include <windows.h>
#include <tlhelp32.h>
// clang-format on
#include <fcntl.h>
#include <io.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct MovaneFunctions {
    int (*ConfigurarPortaSerial)(const char*);
    bool (*DispositivoConectado)();
    char* (*ConsultarSAT)(int);
    char* (*ConsultarStatusOperacional)(int, const char*);
    char* (*EnviarDadosVenda)(int, const char*, const char*);
    char* (*CancelarUltimaVenda)(int, const char*, const char*, const char*);
    void (*DesalocarString)(char*);
};

template <class Function> bool bind(HMODULE module, const char* name, Function& function) {
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    return function != nullptr;
}

bool bindAll(HMODULE module, MovaneFunctions& f) {
    return bind(module, "ConfigurarPortaSerial", f.ConfigurarPortaSerial) &&
           bind(module, "DispositivoConectado", f.DispositivoConectado) &&
           bind(module, "ConsultarSAT", f.ConsultarSAT) &&
           bind(module, "ConsultarStatusOperacional", f.ConsultarStatusOperacional) &&
           bind(module, "EnviarDadosVenda", f.EnviarDadosVenda) &&
           bind(module, "CancelarUltimaVenda", f.CancelarUltimaVenda) &&
           bind(module, "DesalocarString", f.DesalocarString);
}

void report(const char* step, Clock::time_point started, const std::string& result) {
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
    std::printf("%s\t%lld\t%s\n", step, static_cast<long long>(took.count()), result.c_str());
    std::fflush(stdout);
}

// Tells the driver what the device must do next and waits until it has done it.
void sync(const char* what) {
    std::printf("sync\t%s\n", what);
    std::fflush(stdout);
    char line[64];
    if (!std::fgets(line, sizeof line, stdin))
        std::exit(4);
}

// Calls a function of the DLL that answers a text, reports the text and hands it back.
template <class Call> std::string textStep(const MovaneFunctions& f, const char* step, Call call) {
    const auto started = Clock::now();
    char* result = call();
    const std::string text = result ? result : "(null)";
    f.DesalocarString(result);
    report(step, started, text);
    return text;
}

// The field at `index` of a '|'-separated line; empty when the line has fewer.
std::string field(const std::string& line, std::size_t index) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i) {
        start = line.find('|', start);
        if (start == std::string::npos)
            return {};
        ++start;
    }
    return line.substr(start, line.find('|', start) - start);
}

// The threads of this process, counted by the system.
std::size_t threadCount() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    std::size_t count = 0;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        count += entry.th32OwnerProcessID == GetCurrentProcessId();
    CloseHandle(snapshot);
    return count;
}

std::wstring widened(const char* path) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, path, -1, nullptr, 0);
    std::vector<wchar_t> wide(static_cast<std::size_t>(size > 0 ? size : 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path, -1, wide.data(), size);
    return wide.data();
}

// Loads the DLL by path and binds its functions by name; null (reported) when either fails.
HMODULE load(const char* dll, MovaneFunctions& f) {
    const auto started = Clock::now();
    HMODULE module = LoadLibraryW(widened(dll).c_str());
    report("LoadLibrary", started, module ? "ok" : "error " + std::to_string(GetLastError()));
    if (module && !bindAll(module, f)) {
        report("GetProcAddress", started, "a function is missing");
        return nullptr;
    }
    return module;
}

// The counter's day: what the application does, then the device pulled out and plugged in
// again, then the unload.
int counterDay(const char* dll, const char* port, const char* code) {
    const std::size_t threadsBefore = threadCount();
    MovaneFunctions f{};
    HMODULE module = load(dll, f);
    if (!module)
        return 3;

    auto started = Clock::now();
    report("DispositivoConectado", started, f.DispositivoConectado() ? "true" : "false");
    textStep(f, "ConsultarSAT without a port", [&] { return f.ConsultarSAT(1); });
    started = Clock::now();
    report("ConfigurarPortaSerial", started, std::to_string(f.ConfigurarPortaSerial(port)));
    textStep(f, "ConsultarSAT", [&] { return f.ConsultarSAT(2); });

    const std::string sale = satlibtest::saleXml();
    const std::string issued =
        textStep(f, "EnviarDadosVenda", [&] { return f.EnviarDadosVenda(3, code, sale.c_str()); });
    const std::string refused = satlibtest::saleXml(""); // no item
    textStep(f, "EnviarDadosVenda refused", [&] { return f.EnviarDadosVenda(4, code, refused.c_str()); });
    const std::string key = field(issued, 8);
    const std::string cancellation = "<CFeCanc><infCFe chCanc=\"" + key +
                                     "\"><ide><CNPJ>16716114000172</CNPJ><signAC>SGR</signAC><numeroCaixa>001"
                                     "</numeroCaixa></ide><emit></emit><dest></dest><total></total></infCFe>"
                                     "</CFeCanc>";
    textStep(f, "CancelarUltimaVenda",
             [&] { return f.CancelarUltimaVenda(5, code, key.c_str(), cancellation.c_str()); });

    sync("unplug during the next command");
    textStep(f, "ConsultarStatusOperacional unplugged", [&] { return f.ConsultarStatusOperacional(6, code); });
    sync("plug in again");
    textStep(f, "ConsultarSAT reconnecting", [&] { return f.ConsultarSAT(7); });
    textStep(f, "ConsultarSAT after the replug", [&] { return f.ConsultarSAT(8); });

    started = Clock::now();
    const bool freed = FreeLibrary(module);
    report("FreeLibrary", started, freed ? "ok" : "error " + std::to_string(GetLastError()));
    started = Clock::now();
    report("threads before and after", started,
           std::to_string(threadsBefore) + " " + std::to_string(threadCount()));
    return 0;
}

// The program ends while a command of the DLL, on a thread of its own, waits for a device that
// stays silent: the process must end at once all the same.
int exitWhileWaiting(const char* dll, const char* port, const char* code) {
    MovaneFunctions f{};
    if (!load(dll, f))
        return 3;
    const auto started = Clock::now();
    report("ConfigurarPortaSerial", started, std::to_string(f.ConfigurarPortaSerial(port)));
    sync("stay silent");
    std::thread([&f, code] { f.DesalocarString(f.ConsultarStatusOperacional(1, code)); }).detach();
    sync("the command waits");
    report("exit", Clock::now(), "");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5)
        return 2;
    // The lines are the driver's protocol: no carriage returns added.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
    const std::string scenario = argv[4];
    if (scenario == "day")
        return counterDay(argv[1], argv[2], argv[3]);
    if (scenario == "exit")
        return exitWhileWaiting(argv[1], argv[2], argv[3]);
    return 2;
}
