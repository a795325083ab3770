// The C interface of the library: nineteen functions exported by their plain names, and the
// object whose construction and destruction are the library's load and unload steps. Every
// command export answers a text from result_text (never null, empty on any failure), and no
// exception crosses this boundary.

#include "satlib/api/command_exports.h"
#include "satlib/api/result_text.h"
#include "satlib/api/sat_session.h"

#if defined(_WIN32)
#include <windows.h>
#define MOVANE_EXPORT extern "C" __declspec(dllexport)
#else
#define MOVANE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

using Movanelib::Api::SatSession;
namespace Api = Movanelib::Api;

template <class Command> char* answer(Command command) noexcept {
    try {
        return Api::copyResult(command(SatSession::instance()));
    } catch (...) {
        return Api::emptyResult();
    }
}

// Finds the device and opens its port when the library is loaded; a missing device never
// makes the load fail. Built after the session it uses, so destroyed before it.
struct LibraryLifetime {
    LibraryLifetime() { SatSession::connectOnce(); }
    ~LibraryLifetime() {
        try {
            SatSession::disconnect();
        } catch (...) {
            // Unloading goes on whatever the port does.
        }
    }
} const gLibraryLifetime;

} // namespace

#if defined(_WIN32)
// Windows runs this before the unload steps above and tells a FreeLibrary apart from the end
// of the process, which has already ended the other threads, whatever they were doing.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID processEnds) {
    if (reason == DLL_PROCESS_DETACH && processEnds)
        SatSession::processEnding();
    return TRUE;
}
#endif

MOVANE_EXPORT char* AtivarSAT(int numeroSessao, int subComando, const char* codigoDeAtivacao,
                              const char* CNPJ, int cUF) {
    return answer([&](SatSession& s) {
        return Api::ativarSAT(s, numeroSessao, subComando, codigoDeAtivacao, CNPJ, cUF);
    });
}

MOVANE_EXPORT char* ComunicarCertificadoICPBRASIL(int numeroSessao, const char* codigoDeAtivacao,
                                                  const char* certificado) {
    return answer([&](SatSession& s) {
        return Api::comunicarCertificadoICPBRASIL(s, numeroSessao, codigoDeAtivacao, certificado);
    });
}

MOVANE_EXPORT char* EnviarDadosVenda(int numeroSessao, const char* codigoDeAtivacao, const char* dadosVenda) {
    return answer(
        [&](SatSession& s) { return Api::enviarDadosVenda(s, numeroSessao, codigoDeAtivacao, dadosVenda); });
}

MOVANE_EXPORT char* CancelarUltimaVenda(int numeroSessao, const char* codigoDeAtivacao, const char* chave,
                                        const char* dadosCancelamento) {
    return answer([&](SatSession& s) {
        return Api::cancelarUltimaVenda(s, numeroSessao, codigoDeAtivacao, chave, dadosCancelamento);
    });
}

MOVANE_EXPORT char* ConsultarSAT(int numeroSessao) {
    return answer([&](SatSession& s) { return Api::consultarSAT(s, numeroSessao); });
}

MOVANE_EXPORT char* TesteFimAFim(int numeroSessao, const char* codigoDeAtivacao, const char* dadosVenda) {
    return answer(
        [&](SatSession& s) { return Api::testeFimAFim(s, numeroSessao, codigoDeAtivacao, dadosVenda); });
}

MOVANE_EXPORT char* ConsultarStatusOperacional(int numeroSessao, const char* codigoDeAtivacao) {
    return answer(
        [&](SatSession& s) { return Api::consultarStatusOperacional(s, numeroSessao, codigoDeAtivacao); });
}

MOVANE_EXPORT char* ConsultarNumeroSessao(int numeroSessao, const char* codigoDeAtivacao,
                                          int cNumeroDeSessao) {
    return answer([&](SatSession& s) {
        return Api::consultarNumeroSessao(s, numeroSessao, codigoDeAtivacao, cNumeroDeSessao);
    });
}

MOVANE_EXPORT char* ConfigurarInterfaceDeRede(int numeroSessao, const char* codigoDeAtivacao,
                                              const char* dadosConfiguracao) {
    return answer([&](SatSession& s) {
        return Api::configurarInterfaceDeRede(s, numeroSessao, codigoDeAtivacao, dadosConfiguracao);
    });
}

MOVANE_EXPORT char* AssociarAssinatura(int numeroSessao, const char* codigoDeAtivacao, const char* CNPJvalue,
                                       const char* assinaturaCNPJs) {
    return answer([&](SatSession& s) {
        return Api::associarAssinatura(s, numeroSessao, codigoDeAtivacao, CNPJvalue, assinaturaCNPJs);
    });
}

MOVANE_EXPORT char* AtualizarSoftwareSAT(int numeroSessao, const char* codigoDeAtivacao) {
    return answer(
        [&](SatSession& s) { return Api::atualizarSoftwareSAT(s, numeroSessao, codigoDeAtivacao); });
}

MOVANE_EXPORT char* ExtrairLogs(int numeroSessao, const char* codigoDeAtivacao) {
    return answer([&](SatSession& s) { return Api::extrairLogs(s, numeroSessao, codigoDeAtivacao); });
}

MOVANE_EXPORT char* BloquearSAT(int numeroSessao, const char* codigoDeAtivacao) {
    return answer([&](SatSession& s) { return Api::bloquearSAT(s, numeroSessao, codigoDeAtivacao); });
}

MOVANE_EXPORT char* DesbloquearSAT(int numeroSessao, const char* codigoDeAtivacao) {
    return answer([&](SatSession& s) { return Api::desbloquearSAT(s, numeroSessao, codigoDeAtivacao); });
}

MOVANE_EXPORT char* TrocarCodigoDeAtivacao(int numeroSessao, const char* codigoDeAtivacao, int opcao,
                                           const char* novoCodigo, const char* confNovoCodigo) {
    return answer([&](SatSession& s) {
        return Api::trocarCodigoDeAtivacao(s, numeroSessao, codigoDeAtivacao, opcao, novoCodigo,
                                           confNovoCodigo);
    });
}

MOVANE_EXPORT char* ConsultarUltimaSessaoFiscal(int numeroSessao, const char* codigoDeAtivacao) {
    return answer(
        [&](SatSession& s) { return Api::consultarUltimaSessaoFiscal(s, numeroSessao, codigoDeAtivacao); });
}

MOVANE_EXPORT int ConfigurarPortaSerial(const char* portName) {
    try {
        return Api::configurarPortaSerial(SatSession::instance(), portName);
    } catch (...) {
        return 0;
    }
}

MOVANE_EXPORT bool DispositivoConectado() {
    try {
        return SatSession::instance().isDeviceConnected();
    } catch (...) {
        return false;
    }
}

MOVANE_EXPORT void DesalocarString(char* result) {
    Api::releaseResult(result);
}
