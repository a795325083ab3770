/*
 * Command exports over a SatSession. Each export rejects null text arguments with an empty string,
 * fills the command's request record, and passes sale and cancellation XML through
 * repairFiscalXml. It then calls the matching SatSession runner through a member pointer. The run
 * templates turn a runner's false into an empty string and its true into the reply line.
 * runSessionQuery instead answers with the reply's message when the reply names a different
 * session number. configurarPortaSerial differs from the rest: it returns an int and only hands
 * the port name to the session.
 */
#include "satlib/api/command_exports.h"

#include "satlib/api/xml_repair.h"

#include <initializer_list>

namespace Movanelib::Api {

namespace {

// Checks only for null: empty strings pass, and an empty list gives true.
bool allPresent(std::initializer_list<const char*> texts) {
    for (const char* text : texts)
        if (!text)
            return false;
    return true;
}

// Runs one runner of the session with a fresh reply record; the reply line, or empty.
template <class Request, class Reply>
std::string run(SatSession& session, bool (SatSession::*runner)(const Request&, Reply&, std::string&),
                const Request& request, Reply& reply) {
    std::string line;
    // On false, anything the runner wrote into line is dropped and the caller gets an empty
    // string.
    if (!(session.*runner)(request, reply, line))
        return {};
    return line;
}

// Overload for callers that never read the reply record; it supplies a default-constructed one.
template <class Request, class Reply>
std::string run(SatSession& session, bool (SatSession::*runner)(const Request&, Reply&, std::string&),
                const Request& request) {
    Reply reply;
    return run(session, runner, request, reply);
}

// Session queries: a reply carrying another session's number brings that session's stored
// reply line in its message, and that is the answer.
template <class Request, class Reply>
std::string runSessionQuery(SatSession& session,
                            bool (SatSession::*runner)(const Request&, Reply&, std::string&),
                            const Request& request) {
    // The reply is kept here so its numeroSessao and mensagem can be read after the run.
    Reply reply;
    const std::string line = run(session, runner, request, reply);
    // Only a successful run is checked. For a request with session 5 and a reply carrying 7, the
    // answer is mensagem; with a matching number it is the line.
    if (!line.empty() && reply.numeroSessao != request.numeroSessao)
        return reply.mensagem;
    return line;
}

// The commands whose only text is the activation code.
template <class Request, class Reply>
std::string runWithCode(SatSession& session, bool (SatSession::*runner)(const Request&, Reply&, std::string&),
                        std::int32_t numeroSessao, const char* codigoDeAtivacao) {
    if (!allPresent({codigoDeAtivacao}))
        return {};
    // The request is default-constructed and only these two fields are set.
    Request request;
    request.numeroSessao = numeroSessao;
    request.codigoDeAtivacao = codigoDeAtivacao;
    return run(session, runner, request);
}

} // namespace

std::string ativarSAT(SatSession& session, std::int32_t numeroSessao, std::int32_t subComando,
                      const char* codigoDeAtivacao, const char* CNPJ, std::int32_t cUF) {
    // Checked before the request is built, so a null argument never reaches the session.
    if (!allPresent({codigoDeAtivacao, CNPJ}))
        return {};
    Msg::EnvioAtivarSAT request;
    request.numeroSessao = numeroSessao;
    // subComando and cUF pass through unchecked.
    request.subComando = subComando;
    request.codigoDeAtivacao = codigoDeAtivacao;
    request.CNPJ = CNPJ;
    request.cUF = cUF;
    return run(session, &SatSession::ativarSAT, request);
}

std::string comunicarCertificadoICPBRASIL(SatSession& session, std::int32_t numeroSessao,
                                          const char* codigoDeAtivacao, const char* certificado) {
    if (!allPresent({codigoDeAtivacao, certificado}))
        return {};
    Msg::EnvioComunicarCertificadoICPBRASIL request;
    request.numeroSessao = numeroSessao;
    request.codigoDeAtivacao = codigoDeAtivacao;
    request.certificado = certificado;
    return run(session, &SatSession::comunicarCertificadoICPBRASIL, request);
}

std::string enviarDadosVenda(SatSession& session, std::int32_t numeroSessao, const char* codigoDeAtivacao,
                             const char* dadosVenda) {
    if (!allPresent({codigoDeAtivacao, dadosVenda}))
        return {};
    Msg::EnvioEnviarDadosVenda request;
    request.numeroSessao = numeroSessao;
    request.codigoDeAtivacao = codigoDeAtivacao;
    request.dadosVenda = dadosVenda;
    // Repair acts on request.dadosVenda, the text the runner receives, after assignment and before
    // the run.
    repairFiscalXml(request.dadosVenda);
    return run(session, &SatSession::enviarDadosVenda, request);
}

std::string cancelarUltimaVenda(SatSession& session, std::int32_t numeroSessao, const char* codigoDeAtivacao,
                                const char* chave, const char* dadosCancelamento) {
    if (!allPresent({codigoDeAtivacao, chave, dadosCancelamento}))
        return {};
    Msg::EnvioCancelarUltimaVenda request;
    request.numeroSessao = numeroSessao;
    request.codigoDeAtivacao = codigoDeAtivacao;
    request.chave = chave;
    request.dadosCancelamento = dadosCancelamento;
    // Repaired like the sale XML; no further check happens here.
    repairFiscalXml(request.dadosCancelamento);
    return run(session, &SatSession::cancelarUltimaVenda, request);
}

std::string consultarSAT(SatSession& session, std::int32_t numeroSessao) {
    // No text arguments, so there is nothing to check.
    Msg::EnvioConsultarSAT request;
    request.numeroSessao = numeroSessao;
    return run(session, &SatSession::consultarSAT, request);
}

std::string testeFimAFim(SatSession& session, std::int32_t numeroSessao, const char* codigoDeAtivacao,
                         const char* dadosVenda) {
    if (!allPresent({codigoDeAtivacao, dadosVenda}))
        return {};
    Msg::EnvioTesteFimAFim request;
    request.numeroSessao = numeroSessao;
    request.codigoDeAtivacao = codigoDeAtivacao;
    // Unlike enviarDadosVenda, this XML skips repairFiscalXml.
    request.dadosVenda = dadosVenda;
    return run(session, &SatSession::testeFimAFim, request);
}

std::string consultarStatusOperacional(SatSession& session, std::int32_t numeroSessao,
                                       const char* codigoDeAtivacao) {
    return runWithCode(session, &SatSession::consultarStatusOperacional, numeroSessao, codigoDeAtivacao);
}

std::string consultarNumeroSessao(SatSession& session, std::int32_t numeroSessao,
                                  const char* codigoDeAtivacao, std::int32_t cNumeroDeSessao) {
    // A session number to query of 0 or less is refused before the session is touched.
    if (!allPresent({codigoDeAtivacao}) || cNumeroDeSessao <= 0)
        return {};
    Msg::EnvioConsultarNumeroSessao request;
    request.numeroSessao = numeroSessao;
    request.codigoDeAtivacao = codigoDeAtivacao;
    request.cNumeroDeSessao = cNumeroDeSessao;
    return runSessionQuery(session, &SatSession::consultarNumeroSessao, request);
}

std::string configurarInterfaceDeRede(SatSession& session, std::int32_t numeroSessao,
                                      const char* codigoDeAtivacao, const char* dadosConfiguracao) {
    if (!allPresent({codigoDeAtivacao, dadosConfiguracao}))
        return {};
    // This runner takes a plain argument struct rather than a Msg request record.
    const ConfigurarInterfaceDeRedeArgs args{numeroSessao, codigoDeAtivacao, dadosConfiguracao};
    return run(session, &SatSession::configurarInterfaceDeRede, args);
}

std::string associarAssinatura(SatSession& session, std::int32_t numeroSessao, const char* codigoDeAtivacao,
                               const char* CNPJvalue, const char* assinaturaCNPJs) {
    if (!allPresent({codigoDeAtivacao, CNPJvalue, assinaturaCNPJs}))
        return {};
    Msg::EnvioAssociarAssinatura request;
    request.numeroSessao = numeroSessao;
    request.codigoDeAtivacao = codigoDeAtivacao;
    request.CNPJvalue = CNPJvalue;
    request.assinaturaCNPJs = assinaturaCNPJs;
    return run(session, &SatSession::associarAssinatura, request);
}

std::string atualizarSoftwareSAT(SatSession& session, std::int32_t numeroSessao,
                                 const char* codigoDeAtivacao) {
    return runWithCode(session, &SatSession::atualizarSoftwareSAT, numeroSessao, codigoDeAtivacao);
}

std::string extrairLogs(SatSession& session, std::int32_t numeroSessao, const char* codigoDeAtivacao) {
    return runWithCode(session, &SatSession::extrairLogs, numeroSessao, codigoDeAtivacao);
}

std::string bloquearSAT(SatSession& session, std::int32_t numeroSessao, const char* codigoDeAtivacao) {
    return runWithCode(session, &SatSession::bloquearSAT, numeroSessao, codigoDeAtivacao);
}

std::string desbloquearSAT(SatSession& session, std::int32_t numeroSessao, const char* codigoDeAtivacao) {
    return runWithCode(session, &SatSession::desbloquearSAT, numeroSessao, codigoDeAtivacao);
}

std::string trocarCodigoDeAtivacao(SatSession& session, std::int32_t numeroSessao,
                                   const char* codigoDeAtivacao, std::int32_t opcao, const char* novoCodigo,
                                   const char* confNovoCodigo) {
    if (!allPresent({codigoDeAtivacao, novoCodigo, confNovoCodigo}))
        return {};
    Msg::EnvioTrocarCodigoDeAtivacao request;
    request.numeroSessao = numeroSessao;
    request.codigoDeAtivacao = codigoDeAtivacao;
    // opcao is passed through unchecked.
    request.opcao = opcao;
    request.novoCodigo = novoCodigo;
    request.confNovoCodigo = confNovoCodigo;
    return run(session, &SatSession::trocarCodigoDeAtivacao, request);
}

std::string consultarUltimaSessaoFiscal(SatSession& session, std::int32_t numeroSessao,
                                        const char* codigoDeAtivacao) {
    if (!allPresent({codigoDeAtivacao}))
        return {};
    Msg::EnvioConsultarUltimaSessaoFiscal request;
    request.numeroSessao = numeroSessao;
    request.codigoDeAtivacao = codigoDeAtivacao;
    // Uses the session-query rule, so a reply for another session answers with that session's
    // message.
    return runSessionQuery(session, &SatSession::consultarUltimaSessaoFiscal, request);
}

int configurarPortaSerial(SatSession& session, const char* portName) {
    // A null or empty name returns 0 and leaves the session untouched; any other name returns 1
    // once it is stored.
    if (!portName || !*portName)
        return 0;
    session.setPortName(portName);
    return 1;
}

} // namespace Movanelib::Api
