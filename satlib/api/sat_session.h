#pragma once

#include "satlib/api/device_connector.h"
#include "satlib/comm/i_comm_channel.h"
#include "satlib/messages/retorno_associar_assinatura.h"
#include "satlib/messages/retorno_ativar_sat.h"
#include "satlib/messages/retorno_atualizar_software_sat.h"
#include "satlib/messages/retorno_bloquear_sat.h"
#include "satlib/messages/retorno_cancelar_ultima_venda.h"
#include "satlib/messages/retorno_comunicar_certificado_icpbrasil.h"
#include "satlib/messages/retorno_configurar_interface_de_rede.h"
#include "satlib/messages/retorno_consultar_numero_sessao.h"
#include "satlib/messages/retorno_consultar_sat.h"
#include "satlib/messages/retorno_consultar_status_operacional.h"
#include "satlib/messages/retorno_consultar_ultima_sessao_fiscal.h"
#include "satlib/messages/retorno_desbloquear_sat.h"
#include "satlib/messages/retorno_enviar_dados_venda.h"
#include "satlib/messages/retorno_extrair_logs.h"
#include "satlib/messages/retorno_teste_fim_a_fim.h"
#include "satlib/messages/retorno_trocar_codigo_de_ativacao.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace Movanelib::Api {

namespace Msg = Transactions::Messages;

// Arguments of ConfigurarInterfaceDeRede as the caller gave them; the request rewrites the
// configuration text.
struct ConfigurarInterfaceDeRedeArgs {
    std::int32_t numeroSessao = 0;
    std::string codigoDeAtivacao;
    std::string dadosConfiguracao;
};

// The process-wide link to the SAT device: the one channel, the lock that serialises every
// command, and the port name a caller may configure (USB discovery while it is empty).
//
// Runners: each takes the command's arguments (as its request's fields), clears and fills the
// reply record and the reply line, and returns true when the device's reply passed the
// command's check (or, for a sale XML failing the check, after the local failure reply).
// When the channel is missing or no longer answers, a runner reconnects instead, sends
// nothing and returns the reconnect's result with the line left empty. Each runner holds the
// session lock for its whole run; all commands of the process run one at a time.
class SatSession {
public:
    explicit SatSession(std::unique_ptr<DeviceConnector> connector);
    ~SatSession();
    SatSession(const SatSession&) = delete;
    SatSession& operator=(const SatSession&) = delete;

    // The session of the process, built on first use over USB discovery; thread-safe.
    static SatSession& instance();

    // Load step: connect once (never throws; remembers the result in `connected`).
    static bool connectOnce();
    // Unload step: shutDown the process's session and clear `connected`; nothing once the
    // process is ending.
    static void disconnect();
    // End of the process on Windows, told before its unload steps: the other threads are gone
    // by then, perhaps in the middle of a command that holds the session's locks. Nothing is
    // locked, waited for or closed any more; the system releases the port.
    static void processEnding();
    // Whether the connect made at load succeeded.
    static std::atomic<bool> connected;

    // The configured port name, else the discovered port path, else empty.
    std::string findPort() const;
    // Replaces the channel with a new one on the found port; true when it opened. Without a
    // port the session is left as it was. The caller holds the lock (or is the load step).
    bool connect();
    // As connect, dropping the current channel first (so without a port no channel is left).
    bool reconnect();
    // Takes the name for good (discovery is no longer used) and reopens the channel on it,
    // under the lock; a failing open is not reported.
    void setPortName(const std::string& name);
    // Drops the channel, if any, closing its port.
    void deleteChannel();
    // For unloading: wakes a command waiting on the device (it answers its empty result), then
    // drops the channel once no command runs. Commands after it answer empty at once.
    void shutDown();
    // True when the device is present on USB, whatever port is configured or open. No lock.
    bool isDeviceConnected() const;

    bool ativarSAT(const Msg::EnvioAtivarSAT& args, Msg::RetornoAtivarSAT& reply, std::string& line);
    bool comunicarCertificadoICPBRASIL(const Msg::EnvioComunicarCertificadoICPBRASIL& args,
                                       Msg::RetornoComunicarCertificadoICPBRASIL& reply, std::string& line);
    // Checks the sale XML first; a failing one is answered with the local line
    // "<session>|06010|1999|Erro no XML: <reason>||" and never reaches the device.
    bool enviarDadosVenda(const Msg::EnvioEnviarDadosVenda& args, Msg::RetornoEnviarDadosVenda& reply,
                          std::string& line);
    bool cancelarUltimaVenda(const Msg::EnvioCancelarUltimaVenda& args,
                             Msg::RetornoCancelarUltimaVenda& reply, std::string& line);
    bool consultarSAT(const Msg::EnvioConsultarSAT& args, Msg::RetornoConsultarSAT& reply, std::string& line);
    bool testeFimAFim(const Msg::EnvioTesteFimAFim& args, Msg::RetornoTesteFimAFim& reply, std::string& line);
    bool consultarStatusOperacional(const Msg::EnvioConsultarStatusOperacional& args,
                                    Msg::RetornoConsultarStatusOperacional& reply, std::string& line);
    bool consultarNumeroSessao(const Msg::EnvioConsultarNumeroSessao& args,
                               Msg::RetornoConsultarNumeroSessao& reply, std::string& line);
    bool configurarInterfaceDeRede(const ConfigurarInterfaceDeRedeArgs& args,
                                   Msg::RetornoConfigurarInterfaceDeRede& reply, std::string& line);
    bool associarAssinatura(const Msg::EnvioAssociarAssinatura& args, Msg::RetornoAssociarAssinatura& reply,
                            std::string& line);
    bool atualizarSoftwareSAT(const Msg::EnvioAtualizarSoftwareSAT& args,
                              Msg::RetornoAtualizarSoftwareSAT& reply, std::string& line);
    bool extrairLogs(const Msg::EnvioExtrairLogs& args, Msg::RetornoExtrairLogs& reply, std::string& line);
    bool bloquearSAT(const Msg::EnvioBloquearSAT& args, Msg::RetornoBloquearSAT& reply, std::string& line);
    bool desbloquearSAT(const Msg::EnvioDesbloquearSAT& args, Msg::RetornoDesbloquearSAT& reply,
                        std::string& line);
    bool trocarCodigoDeAtivacao(const Msg::EnvioTrocarCodigoDeAtivacao& args,
                                Msg::RetornoTrocarCodigoDeAtivacao& reply, std::string& line);
    bool consultarUltimaSessaoFiscal(const Msg::EnvioConsultarUltimaSessaoFiscal& args,
                                     Msg::RetornoConsultarUltimaSessaoFiscal& reply, std::string& line);

private:
    bool channelUsable() const;
    // Puts `channel` in place of the current one, which is destroyed outside the guard.
    void replaceChannel(std::unique_ptr<Comm::ICommChannel> channel);
    // Runs the command of transaction type Tx with `fill` setting its request; lock held.
    template <class Tx, class Fill> bool exchange(typename Tx::Reply& reply, std::string& line, Fill fill);
    // Takes the lock; without a usable channel reconnects and returns its result, otherwise
    // clears the reply record and returns what `body` answers.
    template <class Reply, class Body> bool whenConnected(Reply& reply, Body body);
    // The whole frame of a command whose request is its argument record.
    template <class Tx>
    bool runCommand(const typename Tx::Request& args, typename Tx::Reply& reply, std::string& line);

    std::unique_ptr<DeviceConnector> m_connector;
    std::unique_ptr<Comm::ICommChannel> m_channel;
    std::mutex m_mutex;
    // Guards only the channel pointer, so that unloading can interrupt the channel while a
    // command holds the session lock.
    std::mutex m_channelGuard;
    std::atomic<bool> m_closing{false}; // set once by shutDown
    static std::atomic<bool> s_processEnding;
    std::string m_portName;
};

} // namespace Movanelib::Api
