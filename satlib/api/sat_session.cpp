/*
 * Runs every SAT command of the process through one session. whenConnected takes the session lock
 * and checks the closing flag and the channel, then exchange builds the transaction over the
 * current channel, runs it and copies its reply record and line back. Channel swaps go through a
 * second, narrower guard so that unloading can interrupt a command still holding the session lock.
 * The static flags let the load step, the unload step and the Windows end-of-process hook agree on
 * what has been done.
 */
#include "satlib/api/sat_session.h"

#include "satlib/api/usb_device_connector.h"
#include "satlib/messages/number_text.h"
#include "satlib/transactions/associar_assinatura.h"
#include "satlib/transactions/ativar_sat.h"
#include "satlib/transactions/atualizar_software_sat.h"
#include "satlib/transactions/bloquear_sat.h"
#include "satlib/transactions/cancelar_ultima_venda.h"
#include "satlib/transactions/comunicar_certificado_icpbrasil.h"
#include "satlib/transactions/configurar_interface_de_rede.h"
#include "satlib/transactions/consultar_numero_sessao.h"
#include "satlib/transactions/consultar_sat.h"
#include "satlib/transactions/consultar_status_operacional.h"
#include "satlib/transactions/consultar_ultima_sessao_fiscal.h"
#include "satlib/transactions/desbloquear_sat.h"
#include "satlib/transactions/enviar_dados_venda.h"
#include "satlib/transactions/extrair_logs.h"
#include "satlib/transactions/teste_fim_a_fim.h"
#include "satlib/transactions/trocar_codigo_de_ativacao.h"
#include "satlib/verify/verify_sale_xml.h"

#include <exception>
#include <utility>

namespace Movanelib::Api {

namespace {

using Msg::zeroPadded;

// The refusal's codes: zeroPadded(6010, 5) gives "06010" and zeroPadded(1999, 4) gives "1999".
constexpr std::int32_t kXmlErrorCode = 6010;
constexpr std::int32_t kXmlErrorCCCC = 1999;
constexpr std::string_view kXmlErrorPrefix = "Erro no XML: ";
constexpr std::string_view kPipeReference = "&#x7c;";

// The reason quotes the caller's XML: a '|' in it would add a field to the line.
std::string withoutBars(const std::string& text) {
    std::string result;
    // For example, "a|b" becomes "a&#x7c;b", which stays one field.
    for (const char c : text)
        if (c == '|')
            result += kPipeReference;
        else
            result += c;
    return result;
}

// The reply a sale XML that fails the check gets without reaching the device: six fields,
// the last two (cod and mensagemSEFAZ) empty.
void answerRefusedSale(std::int32_t numeroSessao, const std::string& reason,
                       Msg::RetornoEnviarDadosVenda& reply, std::string& line) {
    reply.numeroSessao = numeroSessao;
    reply.EEEEE = kXmlErrorCode;
    reply.CCCC = kXmlErrorCCCC;
    reply.mensagem = std::string(kXmlErrorPrefix) + withoutBars(reason);
    // For session 42 and reason "x", the line is "000042|06010|1999|Erro no XML: x||".
    line = zeroPadded(reply.numeroSessao, 6) + "|" + zeroPadded(reply.EEEEE, 5) + "|" +
           zeroPadded(reply.CCCC, 4) + "|" + reply.mensagem + "||";
}

} // namespace

// Starts false, so the first connectOnce really tries; a failed try leaves it false and lets a
// later call try again.
std::atomic<bool> SatSession::connected{false};
// Set only by processEnding; disconnect reads it so that it runs nothing once the process is
// ending.
std::atomic<bool> SatSession::s_processEnding{false};

SatSession::SatSession(std::unique_ptr<DeviceConnector> connector) : m_connector(std::move(connector)) {}

SatSession::~SatSession() = default;

SatSession& SatSession::instance() {
    // A function-local static, so concurrent first callers build it exactly once.
    static SatSession session(std::make_unique<UsbDeviceConnector>());
    return session;
}

bool SatSession::connectOnce() {
    if (connected)
        return true;
    try {
        // Runs without m_mutex, which connect permits only for the load step.
        connected = instance().connect();
    } catch (const std::exception&) {
        connected = false;
    }
    return connected;
}

void SatSession::disconnect() {
    if (s_processEnding)
        return;
    instance().shutDown();
    connected = false;
}

void SatSession::processEnding() {
    // Set first, so that the unload step that follows returns before touching any lock.
    s_processEnding = true;
    // Its destructor would wait for the channel's lock, which a thread that is gone may hold.
    static_cast<void>(instance().m_channel.release());
}

std::string SatSession::findPort() const {
    // An empty configured name falls back to discovery on every call.
    if (!m_portName.empty())
        return m_portName;
    return m_connector->discoverPort();
}

bool SatSession::connect() {
    const std::string port = findPort();
    // Returning here keeps whatever channel was in place; reconnect deletes it beforehand for that
    // reason.
    if (port.empty())
        return false;
    replaceChannel(m_connector->createChannel(port));
    // A channel that fails to open stays in place, so the next command finds it unusable and
    // reconnects.
    return m_channel->open();
}

bool SatSession::reconnect() {
    deleteChannel();
    return connect();
}

void SatSession::setPortName(const std::string& name) {
    // Held so that the channel is never replaced under a running command.
    const std::lock_guard lock(m_mutex);
    m_portName = name;
    deleteChannel();
    replaceChannel(m_connector->createChannel(findPort()));
    // A failed open is left for the next command's reconnect.
    m_channel->open();
}

void SatSession::deleteChannel() {
    replaceChannel(nullptr);
}

void SatSession::replaceChannel(std::unique_ptr<Comm::ICommChannel> channel) {
    // Declared outside the block so that the old channel is destroyed after the guard is released,
    // and closing its port never keeps shutDown from interrupting.
    std::unique_ptr<Comm::ICommChannel> previous;
    {
        const std::lock_guard guard(m_channelGuard);
        previous = std::exchange(m_channel, std::move(channel));
    }
}

void SatSession::shutDown() {
    {
        const std::lock_guard guard(m_channelGuard);
        // Set under the guard before the interrupt, so that a command starting afterwards returns
        // false at once in whenConnected.
        m_closing = true;
        if (m_channel)
            m_channel->interrupt();
    }
    // Taken only after the interrupt: waiting first would block on a command still waiting for the
    // device.
    const std::lock_guard lock(m_mutex);
    deleteChannel();
}

bool SatSession::isDeviceConnected() const {
    return m_connector->isDevicePresent();
}

bool SatSession::channelUsable() const {
    return m_channel && m_channel->isOpen();
}

template <class Tx, class Fill>
bool SatSession::exchange(typename Tx::Reply& reply, std::string& line, Fill fill) {
    // The raw pointer stays valid for the whole run, because the session lock keeps every
    // replacement out and shutDown only interrupts.
    Tx transaction(m_channel.get());
    fill(transaction.envio);
    // On failure the reply keeps the cleared state set by whenConnected, and line is not written.
    if (!transaction.run())
        return false;
    reply = transaction.retorno;
    // The transaction is destroyed on return, so the kept copy must not point into it.
    reply.envio = nullptr;
    line = transaction.retorno.replyLine;
    return true;
}

template <class Reply, class Body> bool SatSession::whenConnected(Reply& reply, Body body) {
    const std::lock_guard lock(m_mutex);
    if (m_closing)
        return false;
    // The reply record is not cleared on this path and nothing is sent, even when the reconnect
    // succeeds.
    if (!channelUsable())
        return reconnect();
    // Cleared before the body, so that a failing transaction hands back an empty record and not
    // the previous call's.
    reply = {};
    return body();
}

template <class Tx>
bool SatSession::runCommand(const typename Tx::Request& args, typename Tx::Reply& reply, std::string& line) {
    return whenConnected(reply, [&] {
        // The request becomes a whole copy of the argument record.
        return exchange<Tx>(reply, line, [&](typename Tx::Request& request) { request = args; });
    });
}

bool SatSession::enviarDadosVenda(const Msg::EnvioEnviarDadosVenda& args, Msg::RetornoEnviarDadosVenda& reply,
                                  std::string& line) {
    return whenConnected(reply, [&] {
        // Runs only with a usable channel, so a bad sale XML met while the link is down gets the
        // reconnect result, not the refusal line.
        const Verify::SaleXmlCheck check = Verify::verifySaleXml(args.dadosVenda);
        if (!check.passed) {
            answerRefusedSale(args.numeroSessao, check.message, reply, line);
            // The local refusal counts as an answered command.
            return true;
        }
        return exchange<Transactions::EnviarDadosVenda>(
            reply, line, [&](Msg::EnvioEnviarDadosVenda& request) { request = args; });
    });
}

bool SatSession::configurarInterfaceDeRede(const ConfigurarInterfaceDeRedeArgs& args,
                                           Msg::RetornoConfigurarInterfaceDeRede& reply, std::string& line) {
    return whenConnected(reply, [&] {
        return exchange<Transactions::ConfigurarInterfaceDeRede>(
            reply, line, [&](Msg::EnvioConfigurarInterfaceDeRede& request) {
                request.numeroSessao = args.numeroSessao;
                request.codigoDeAtivacao = args.codigoDeAtivacao;
                // Set field by field because the configuration text goes through its setter, not a
                // plain copy.
                request.setDadosConfiguracao(args.dadosConfiguracao);
            });
    });
}

// The runners below differ only in the transaction type passed to runCommand.
bool SatSession::ativarSAT(const Msg::EnvioAtivarSAT& args, Msg::RetornoAtivarSAT& reply, std::string& line) {
    return runCommand<Transactions::AtivarSAT>(args, reply, line);
}

bool SatSession::comunicarCertificadoICPBRASIL(const Msg::EnvioComunicarCertificadoICPBRASIL& args,
                                               Msg::RetornoComunicarCertificadoICPBRASIL& reply,
                                               std::string& line) {
    return runCommand<Transactions::ComunicarCertificadoICPBRASIL>(args, reply, line);
}

bool SatSession::cancelarUltimaVenda(const Msg::EnvioCancelarUltimaVenda& args,
                                     Msg::RetornoCancelarUltimaVenda& reply, std::string& line) {
    return runCommand<Transactions::CancelarUltimaVenda>(args, reply, line);
}

bool SatSession::consultarSAT(const Msg::EnvioConsultarSAT& args, Msg::RetornoConsultarSAT& reply,
                              std::string& line) {
    return runCommand<Transactions::ConsultarSAT>(args, reply, line);
}

bool SatSession::testeFimAFim(const Msg::EnvioTesteFimAFim& args, Msg::RetornoTesteFimAFim& reply,
                              std::string& line) {
    return runCommand<Transactions::TesteFimAFim>(args, reply, line);
}

bool SatSession::consultarStatusOperacional(const Msg::EnvioConsultarStatusOperacional& args,
                                            Msg::RetornoConsultarStatusOperacional& reply,
                                            std::string& line) {
    return runCommand<Transactions::ConsultarStatusOperacional>(args, reply, line);
}

bool SatSession::consultarNumeroSessao(const Msg::EnvioConsultarNumeroSessao& args,
                                       Msg::RetornoConsultarNumeroSessao& reply, std::string& line) {
    return runCommand<Transactions::ConsultarNumeroSessao>(args, reply, line);
}

bool SatSession::associarAssinatura(const Msg::EnvioAssociarAssinatura& args,
                                    Msg::RetornoAssociarAssinatura& reply, std::string& line) {
    return runCommand<Transactions::AssociarAssinatura>(args, reply, line);
}

bool SatSession::atualizarSoftwareSAT(const Msg::EnvioAtualizarSoftwareSAT& args,
                                      Msg::RetornoAtualizarSoftwareSAT& reply, std::string& line) {
    return runCommand<Transactions::AtualizarSoftwareSAT>(args, reply, line);
}

bool SatSession::extrairLogs(const Msg::EnvioExtrairLogs& args, Msg::RetornoExtrairLogs& reply,
                             std::string& line) {
    return runCommand<Transactions::ExtrairLogs>(args, reply, line);
}

bool SatSession::bloquearSAT(const Msg::EnvioBloquearSAT& args, Msg::RetornoBloquearSAT& reply,
                             std::string& line) {
    return runCommand<Transactions::BloquearSAT>(args, reply, line);
}

bool SatSession::desbloquearSAT(const Msg::EnvioDesbloquearSAT& args, Msg::RetornoDesbloquearSAT& reply,
                                std::string& line) {
    return runCommand<Transactions::DesbloquearSAT>(args, reply, line);
}

bool SatSession::trocarCodigoDeAtivacao(const Msg::EnvioTrocarCodigoDeAtivacao& args,
                                        Msg::RetornoTrocarCodigoDeAtivacao& reply, std::string& line) {
    return runCommand<Transactions::TrocarCodigoDeAtivacao>(args, reply, line);
}

bool SatSession::consultarUltimaSessaoFiscal(const Msg::EnvioConsultarUltimaSessaoFiscal& args,
                                             Msg::RetornoConsultarUltimaSessaoFiscal& reply,
                                             std::string& line) {
    return runCommand<Transactions::ConsultarUltimaSessaoFiscal>(args, reply, line);
}

} // namespace Movanelib::Api
