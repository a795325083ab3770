// Loads the built library the way a point-of-sale program does: dlopen from a plain program
// with no Qt application object, C functions looked up by name.
#include "printer/support/printer_log_folder.h"
#include "printer/support/printer_session.h"
#include "tools/fakeprinter/fake_printer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>

#include <dlfcn.h>

namespace {

using OpenFn = int (*)(int, const char*, const char*, int);
using TextFn = int (*)(const char*, int, int, int);
using IntFn = int (*)(int);
using VersionFn = char* (*)();

// The library, loaded for the lifetime of the object (or until `unload`).
class LoadedLibrary {
public:
    // RTLD_NOW resolves every symbol at load, so an unresolved one makes the load fail here, where
    // dlerror reports it.
    LoadedLibrary() : m_handle(::dlopen(ORN_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL)) {}
    ~LoadedLibrary() { unload(); }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    bool loaded() const { return m_handle != nullptr; }
    // Returns null when the name is not exported. The cast takes the caller's signature as given.
    template <typename Fn> Fn get(const char* name) const {
        return reinterpret_cast<Fn>(::dlsym(m_handle, name));
    }
    // Resetting the handle lets a test unload early while the destructor then does nothing more.
    void unload() {
        if (m_handle)
            ::dlclose(m_handle);
        m_handle = nullptr;
    }

private:
    void* m_handle;
};

// Keeps only lines that start with a letter, so blank lines and lines starting with any other
// character are skipped.
std::set<std::string> listedNames() {
    std::ifstream in(ORN_EXPORT_NAMES);
    std::set<std::string> names;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && std::isalpha(static_cast<unsigned char>(line[0])))
            names.insert(line);
    return names;
}

std::set<std::string> exportedNames() {
    // With pclose as the deleter, the nm process is closed on return. A failed popen leaves the
    // handle null and the set empty.
    const std::unique_ptr<FILE, int (*)(FILE*)> nm(::popen("nm -D --defined-only " ORN_LIBRARY_PATH, "r"),
                                                   ::pclose);
    std::set<std::string> names;
    char line[512];
    while (nm && std::fgets(line, sizeof line, nm.get())) {
        std::string text(line);
        // The symbol name follows the last space of each nm line. The newline is trimmed first so
        // it does not end up in the name.
        text.erase(text.find_last_not_of("\n") + 1);
        names.insert(text.substr(text.rfind(' ') + 1));
    }
    return names;
}

bool contains(const std::vector<std::string>& messages, const std::string& message) {
    return std::find(messages.begin(), messages.end(), message) != messages.end();
}

} // namespace

TEST(ExportsTest, ExportsExactlyTheListedNames) {
    const std::set<std::string> listed = listedNames();
    // There are 86 listed names, and the library must export exactly those, no more and no fewer.
    EXPECT_EQ(listed.size(), 86u);
    EXPECT_EQ(exportedNames(), listed);
}

TEST(ExportsTest, LoadLogsItsLineAndVersionIsANewBufferEachTime) {
    printertest::PrinterLogFolder log;
    LoadedLibrary library;
    ASSERT_TRUE(library.loaded()) << ::dlerror();
    // Loading alone writes one INFO line with the version. Calling GetVersaoDLL adds no entry, as
    // the count of 1 below confirms.
    EXPECT_EQ(log.messages("INFO"), std::vector<std::string>{"Biblioteca carregada 01.01.00"});
    const auto version = library.get<VersionFn>("GetVersaoDLL");
    char* first = version();
    char* second = version();
    EXPECT_STREQ(first, "01.01.00");
    EXPECT_STREQ(second, "01.01.00");
    // Each call returns a fresh buffer that the caller frees with delete[], so the two pointers
    // differ.
    EXPECT_NE(first, second);
    delete[] first;
    delete[] second;
    EXPECT_EQ(log.entries().size(), 1u);
}

TEST(ExportsTest, PrintsWithoutAnApplicationObjectAndUnloadClosesTheLink) {
    printertest::PrinterLogFolder log;
    fakeprinter::FakePrinter printer("Z3");
    const int port = printer.listenTcp();
    LoadedLibrary library;
    ASSERT_TRUE(library.loaded()) << ::dlerror();
    ASSERT_EQ(library.get<OpenFn>("AbreConexaoImpressora")(3, "Z3", "127.0.0.1", port), 0);
    printertest::SentBytes sent(printer, log);
    EXPECT_EQ(library.get<TextFn>("ImpressaoTexto")("Oi\n", 0, 0, 0), 3);
    printer.setStatus(4, "\x72");
    // With reply 0x72 set for query 4, StatusImpressora(3) reports 7.
    EXPECT_EQ(library.get<IntFn>("StatusImpressora")(3), 7);
    EXPECT_EQ(printertest::toHex(sent.take()), "1D4943"
                                               "1B40"
                                               "1B7410"
                                               "4F690A"
                                               "1D6100"
                                               "100404");
    // Unloading closes the printer connection by itself: the peer sees the close, and the log ends
    // with the close call's result line.
    library.unload();
    EXPECT_TRUE(printer.waitForPeerClose());
    const auto messages = log.messages("FUNCAO");
    EXPECT_TRUE(contains(messages, "FechaConexaoImpressora. PARAMETROS:"));
    EXPECT_EQ(messages.back(), "FechaConexaoImpressora. RETORNO:0");
}
