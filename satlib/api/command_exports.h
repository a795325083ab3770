#pragma once

#include "satlib/api/sat_session.h"

#include <cstdint>
#include <string>

// The common frame of the sixteen command exports, apart from the C boundary: copy the
// arguments (a null text ends the call with an empty answer, touching no session), repair
// the fiscal XML, run the command's runner and pick the answer. An empty answer stands for
// every failure. The exports turn the answer into a result text.
namespace Movanelib::Api {

std::string ativarSAT(SatSession& session, std::int32_t numeroSessao, std::int32_t subComando,
                      const char* codigoDeAtivacao, const char* CNPJ, std::int32_t cUF);
std::string comunicarCertificadoICPBRASIL(SatSession& session, std::int32_t numeroSessao,
                                          const char* codigoDeAtivacao, const char* certificado);
// The sale XML is repaired, then checked by the runner.
std::string enviarDadosVenda(SatSession& session, std::int32_t numeroSessao, const char* codigoDeAtivacao,
                             const char* dadosVenda);
// The cancellation XML is repaired, not checked.
std::string cancelarUltimaVenda(SatSession& session, std::int32_t numeroSessao, const char* codigoDeAtivacao,
                                const char* chave, const char* dadosCancelamento);
std::string consultarSAT(SatSession& session, std::int32_t numeroSessao);
// The test sale XML is sent as given.
std::string testeFimAFim(SatSession& session, std::int32_t numeroSessao, const char* codigoDeAtivacao,
                         const char* dadosVenda);
std::string consultarStatusOperacional(SatSession& session, std::int32_t numeroSessao,
                                       const char* codigoDeAtivacao);
// cNumeroDeSessao of 0 or less answers empty. When the device answers with another session's
// number, the answer is that session's stored reply line.
std::string consultarNumeroSessao(SatSession& session, std::int32_t numeroSessao,
                                  const char* codigoDeAtivacao, std::int32_t cNumeroDeSessao);
std::string configurarInterfaceDeRede(SatSession& session, std::int32_t numeroSessao,
                                      const char* codigoDeAtivacao, const char* dadosConfiguracao);
std::string associarAssinatura(SatSession& session, std::int32_t numeroSessao, const char* codigoDeAtivacao,
                               const char* CNPJvalue, const char* assinaturaCNPJs);
std::string atualizarSoftwareSAT(SatSession& session, std::int32_t numeroSessao,
                                 const char* codigoDeAtivacao);
std::string extrairLogs(SatSession& session, std::int32_t numeroSessao, const char* codigoDeAtivacao);
std::string bloquearSAT(SatSession& session, std::int32_t numeroSessao, const char* codigoDeAtivacao);
std::string desbloquearSAT(SatSession& session, std::int32_t numeroSessao, const char* codigoDeAtivacao);
std::string trocarCodigoDeAtivacao(SatSession& session, std::int32_t numeroSessao,
                                   const char* codigoDeAtivacao, std::int32_t opcao, const char* novoCodigo,
                                   const char* confNovoCodigo);
// As consultarNumeroSessao for another session's number.
std::string consultarUltimaSessaoFiscal(SatSession& session, std::int32_t numeroSessao,
                                        const char* codigoDeAtivacao);

// ConfigurarPortaSerial: 0 for a null or empty name (nothing changes), else 1 once the session
// took the name, whether or not the port opened.
int configurarPortaSerial(SatSession& session, const char* portName);

} // namespace Movanelib::Api
