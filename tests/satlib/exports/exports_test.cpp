#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

const std::set<std::string> kExportedNames = {
    "AtivarSAT",
    "ComunicarCertificadoICPBRASIL",
    "EnviarDadosVenda",
    "CancelarUltimaVenda",
    "ConsultarSAT",
    "TesteFimAFim",
    "ConsultarStatusOperacional",
    "ConsultarNumeroSessao",
    "ConfigurarInterfaceDeRede",
    "AssociarAssinatura",
    "AtualizarSoftwareSAT",
    "ExtrairLogs",
    "BloquearSAT",
    "DesbloquearSAT",
    "TrocarCodigoDeAtivacao",
    "ConsultarUltimaSessaoFiscal",
    "ConfigurarPortaSerial",
    "DispositivoConectado",
    "DesalocarString",
};

using CodeOnly = char* (*)(int, const char*);

// The library loaded once for the whole executable, with discovery pointed at an empty
// device tree so no real device on this machine is seen.
class LoadedLibrary {
public:
    static LoadedLibrary& get() {
        static LoadedLibrary library;
        return library;
    }

    template <class F> F function(const char* name) const {
        void* symbol = dlsym(m_handle, name);
        EXPECT_NE(symbol, nullptr) << name;
        return reinterpret_cast<F>(symbol);
    }

    std::chrono::milliseconds loadTime;

private:
    LoadedLibrary() {
        setenv("MOVANE_SYSFS_ROOT", m_noDevices.path().c_str(), 1);
        setenv("MOVANE_DEV_DIR", m_noDevices.path().c_str(), 1);
        const auto start = std::chrono::steady_clock::now();
        m_handle = dlopen(MOVANE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        loadTime =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        if (!m_handle)
            ADD_FAILURE() << dlerror();
    }

    testsupport::TempFolder m_noDevices;
    void* m_handle = nullptr;
};

// Frees the result and tells whether it was a non-null empty text.
bool isEmptyResult(char* result) {
    const bool empty = result && result[0] == '\0';
    LoadedLibrary::get().function<void (*)(char*)>("DesalocarString")(result);
    return empty;
}

TEST(ExportsTest, ExportsExactlyTheNineteenNames) {
    FILE* pipe = popen("nm -D --defined-only " MOVANE_LIBRARY, "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> names;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string entry(line);
        entry.erase(entry.find_last_not_of("\r\n") + 1);
        names.insert(entry.substr(entry.rfind(' ') + 1));
    }
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_EQ(names, kExportedNames);
}

TEST(ExportsTest, LoadsWithoutADeviceInUnderASecond) {
    EXPECT_LT(LoadedLibrary::get().loadTime.count(), 1000);
    EXPECT_FALSE(LoadedLibrary::get().function<bool (*)()>("DispositivoConectado")());
}

TEST(ExportsTest, EveryCommandAnswersANonNullEmptyTextWithoutADevice) {
    const LoadedLibrary& lib = LoadedLibrary::get();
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
    for (const char* name : {"ConsultarStatusOperacional", "AtualizarSoftwareSAT", "ExtrairLogs",
                             "BloquearSAT", "DesbloquearSAT", "ConsultarUltimaSessaoFiscal"})
        EXPECT_TRUE(isEmptyResult(lib.function<CodeOnly>(name)(1, "c"))) << name;
    EXPECT_TRUE(isEmptyResult(lib.function<CodeOnly>("BloquearSAT")(1, nullptr)));
}

TEST(ExportsTest, PortConfigurationTakesOnlyANonEmptyName) {
    const LoadedLibrary& lib = LoadedLibrary::get();
    const auto configure = lib.function<int (*)(const char*)>("ConfigurarPortaSerial");
    EXPECT_EQ(configure(nullptr), 0);
    EXPECT_EQ(configure(""), 0);
    EXPECT_EQ(configure("/nonexistent/ttySAT"), 1);
    EXPECT_TRUE(isEmptyResult(lib.function<char* (*)(int)>("ConsultarSAT")(2)));
    lib.function<void (*)(char*)>("DesalocarString")(nullptr);
}

} // namespace
