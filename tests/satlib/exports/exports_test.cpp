/*
 * Loads the built library once through the platform loader, with device discovery aimed at an
 * empty temporary folder, and checks how its exported functions behave when no device is present.
 * LoadedLibrary is a lazily built singleton: the first get() sets both environment variables,
 * loads the library and times the load, and every later call shares that one instance. Tests look
 * functions up by name and cast each address to the signature they call. Every returned string
 * goes through isEmptyResult, which hands it back to DesalocarString.
 */
#include "platform/library_loader.h"
#include "support/environment.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using CodeOnly = char* (*)(int, const char*);

// The library loaded once for the whole executable, with discovery pointed at an empty
// device tree so no real device on this machine is seen (Windows has no device to see).
class LoadedLibrary {
public:
    // The function-local static is built on the first call and kept until the program ends, so the
    // environment is set and the library loaded only once.
    static LoadedLibrary& get() {
        static LoadedLibrary library;
        return library;
    }

    // Looks up the symbol and casts its address to F. A missing library or symbol records a
    // non-fatal failure naming the symbol, and a null pointer is returned cast to F.
    template <class F> F function(const char* name) const {
        void* symbol = m_library ? m_library->symbol(name) : nullptr;
        EXPECT_NE(symbol, nullptr) << name;
        return reinterpret_cast<F>(symbol);
    }

    // Measured once in the constructor with steady_clock, so wall-clock adjustments cannot skew
    // it; a load taking 1.2 s stores 1200 and fails the under-a-second test.
    std::chrono::milliseconds loadTime;

private:
    LoadedLibrary() {
        // Both variables point at the same empty folder and are set before load(), so they are
        // already in place when the library starts.
        testsupport::setEnvironment("MOVANE_SYSFS_ROOT", m_noDevices.path().string());
        testsupport::setEnvironment("MOVANE_DEV_DIR", m_noDevices.path().string());
        std::string error;
        const auto start = std::chrono::steady_clock::now();
        // On failure m_library stays null and error holds the loader's text. ADD_FAILURE reports
        // it without aborting, so each test still runs and fails at its own symbol lookups.
        m_library = platform::LibraryLoader::system().load(MOVANE_LIBRARY, error);
        loadTime =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        if (!m_library)
            ADD_FAILURE() << error;
    }

    // Declared before m_library, so it is destroyed after it: the library is released before the
    // empty folder goes away.
    testsupport::TempFolder m_noDevices;
    std::unique_ptr<platform::LoadedLibrary> m_library;
};

// Frees the result and tells whether it was a non-null empty text.
bool isEmptyResult(char* result) {
    // The result is read before it is freed, because the text must not be touched after
    // DesalocarString; a null result counts as not empty.
    const bool empty = result && result[0] == '\0';
    LoadedLibrary::get().function<void (*)(char*)>("DesalocarString")(result);
    return empty;
}

TEST(ExportsTest, LoadsWithoutADeviceInUnderASecond) {
    EXPECT_LT(LoadedLibrary::get().loadTime.count(), 1000);
    // With no device found during the load, DispositivoConectado must answer false.
    EXPECT_FALSE(LoadedLibrary::get().function<bool (*)()>("DispositivoConectado")());
}

TEST(ExportsTest, EveryCommandAnswersANonNullEmptyTextWithoutADevice) {
    const LoadedLibrary& lib = LoadedLibrary::get();
    // The argument values only need to be well formed; without a device every command is expected
    // to return an empty string, never null.
    EXPECT_TRUE(isEmptyResult(lib.function<char* (*)(int, int, const char*, const char*, int)>("AtivarSAT")(
        1, 1, "c", "08238299000129", 35)));
    EXPECT_TRUE(isEmptyResult(lib.function<char* (*)(int, const char*, const char*)>(
        "ComunicarCertificadoICPBRASIL")(1, "c", "x")));
    EXPECT_TRUE(isEmptyResult(
        lib.function<char* (*)(int, const char*, const char*)>("EnviarDadosVenda")(1, "c", "<CFe>")));
    EXPECT_TRUE(isEmptyResult(lib.function<char* (*)(int, const char*, const char*, const char*)>(
        "CancelarUltimaVenda")(1, "c", "CFe1", "<CFeCanc/>")));
    EXPECT_TRUE(isEmptyResult(lib.function<char* (*)(int)>("ConsultarSAT")(1)));
    EXPECT_TRUE(isEmptyResult(
        lib.function<char* (*)(int, const char*, const char*)>("TesteFimAFim")(1, "c", "<CFe/>")));
    EXPECT_TRUE(
        isEmptyResult(lib.function<char* (*)(int, const char*, int)>("ConsultarNumeroSessao")(1, "c", 1)));
    EXPECT_TRUE(isEmptyResult(lib.function<char* (*)(int, const char*, const char*)>(
        "ConfigurarInterfaceDeRede")(1, "c", "<config/>")));
    EXPECT_TRUE(isEmptyResult(lib.function<char* (*)(int, const char*, const char*, const char*)>(
        "AssociarAssinatura")(1, "c", "1", "2")));
    EXPECT_TRUE(isEmptyResult(lib.function<char* (*)(int, const char*, int, const char*, const char*)>(
        "TrocarCodigoDeAtivacao")(1, "c", 1, "n", "n")));
    // These six commands share the (session, activation code) signature named CodeOnly.
    for (const char* name : {"ConsultarStatusOperacional", "AtualizarSoftwareSAT", "ExtrairLogs",
                             "BloquearSAT", "DesbloquearSAT", "ConsultarUltimaSessaoFiscal"})
        EXPECT_TRUE(isEmptyResult(lib.function<CodeOnly>(name)(1, "c"))) << name;
    // A null activation code must still give an empty, non-null text rather than a null result.
    EXPECT_TRUE(isEmptyResult(lib.function<CodeOnly>("BloquearSAT")(1, nullptr)));
}

TEST(ExportsTest, PortConfigurationTakesOnlyANonEmptyName) {
    const LoadedLibrary& lib = LoadedLibrary::get();
    const auto configure = lib.function<int (*)(const char*)>("ConfigurarPortaSerial");
    // Null and empty names are refused with 0. A path that does not exist is accepted with 1, so
    // only the name is checked here, not whether the port exists.
    EXPECT_EQ(configure(nullptr), 0);
    EXPECT_EQ(configure(""), 0);
    EXPECT_EQ(configure("/nonexistent/ttySAT"), 1);
    // Even after a port that cannot exist has been configured, a command still answers with an
    // empty text.
    EXPECT_TRUE(isEmptyResult(lib.function<char* (*)(int)>("ConsultarSAT")(2)));
    // DesalocarString must accept null without failing.
    lib.function<void (*)(char*)>("DesalocarString")(nullptr);
}

} // namespace
