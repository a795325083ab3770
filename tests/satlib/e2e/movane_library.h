/*
 * Opens a shared library by path with dlopen and binds each export the tests call to a typed
 * function-pointer member, looked up by its exported name. A failed load or a missing symbol is
 * recorded as a non-fatal gtest failure rather than thrown, so the object is still built and that
 * pointer stays null. Results the exports return as char* go through take, which copies them into
 * a std::string and gives the buffer back through the bound DesalocarString.
 */
#pragma once

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

// The real shared library loaded with dlopen, its exports bound by name as the application
// binds them. Loading runs the library's own discovery, so the device must be published (and
// the discovery folders set) before.
namespace satlibtest {

struct MovaneLibrary {
    // RTLD_NOW resolves every symbol during dlopen, so an unresolved one shows up here as a load
    // failure with dlerror's text; RTLD_LOCAL keeps the library's symbols out of the global
    // namespace.
    explicit MovaneLibrary(const char* path) : handle(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {
        if (!handle) {
            ADD_FAILURE() << dlerror();
        }
    }

    // With no handle it skips dlsym and reports the name as missing; F must be a function-pointer
    // type, cast from the void* dlsym returns.
    template <class F> F bind(const char* name) const {
        void* symbol = handle ? dlsym(handle, name) : nullptr;
        EXPECT_NE(symbol, nullptr) << name;
        return reinterpret_cast<F>(symbol);
    }

    // Copies a result and hands it back to the library.
    std::string take(char* result) const {
        EXPECT_NE(result, nullptr);
        // A null result is reported by the check above, becomes the empty string, and is still
        // passed on below.
        std::string text = result ? result : "";
        // Freed only after the copy on the line above; swapping the two lines would read freed
        // memory.
        DesalocarString(result);
        return text;
    }

    // Declared before every bound pointer so it is initialized first: each pointer's default
    // initializer calls bind, which reads handle.
    void* handle;
    char* (*AtivarSAT)(int, int, const char*, const char*, int) = bind<decltype(AtivarSAT)>("AtivarSAT");
    char* (*ComunicarCertificadoICPBRASIL)(int, const char*, const char*) =
        bind<decltype(ComunicarCertificadoICPBRASIL)>("ComunicarCertificadoICPBRASIL");
    char* (*EnviarDadosVenda)(int, const char*,
                              const char*) = bind<decltype(EnviarDadosVenda)>("EnviarDadosVenda");
    char* (*CancelarUltimaVenda)(int, const char*, const char*,
                                 const char*) = bind<decltype(CancelarUltimaVenda)>("CancelarUltimaVenda");
    char* (*ConsultarSAT)(int) = bind<decltype(ConsultarSAT)>("ConsultarSAT");
    char* (*TesteFimAFim)(int, const char*, const char*) = bind<decltype(TesteFimAFim)>("TesteFimAFim");
    char* (*ConsultarStatusOperacional)(int, const char*) =
        bind<decltype(ConsultarStatusOperacional)>("ConsultarStatusOperacional");
    char* (*ConsultarNumeroSessao)(int, const char*,
                                   int) = bind<decltype(ConsultarNumeroSessao)>("ConsultarNumeroSessao");
    char* (*ConfigurarInterfaceDeRede)(int, const char*, const char*) =
        bind<decltype(ConfigurarInterfaceDeRede)>("ConfigurarInterfaceDeRede");
    char* (*AssociarAssinatura)(int, const char*, const char*,
                                const char*) = bind<decltype(AssociarAssinatura)>("AssociarAssinatura");
    char* (*AtualizarSoftwareSAT)(int,
                                  const char*) = bind<decltype(AtualizarSoftwareSAT)>("AtualizarSoftwareSAT");
    char* (*ExtrairLogs)(int, const char*) = bind<decltype(ExtrairLogs)>("ExtrairLogs");
    char* (*BloquearSAT)(int, const char*) = bind<decltype(BloquearSAT)>("BloquearSAT");
    char* (*DesbloquearSAT)(int, const char*) = bind<decltype(DesbloquearSAT)>("DesbloquearSAT");
    char* (*TrocarCodigoDeAtivacao)(int, const char*, int, const char*, const char*) =
        bind<decltype(TrocarCodigoDeAtivacao)>("TrocarCodigoDeAtivacao");
    char* (*ConsultarUltimaSessaoFiscal)(int, const char*) =
        bind<decltype(ConsultarUltimaSessaoFiscal)>("ConsultarUltimaSessaoFiscal");
    bool (*DispositivoConectado)() = bind<decltype(DispositivoConectado)>("DispositivoConectado");
    // Bound last among the members, yet only take uses it, and take can run only after
    // construction has finished.
    void (*DesalocarString)(char*) = bind<decltype(DesalocarString)>("DesalocarString");
};

} // namespace satlibtest
