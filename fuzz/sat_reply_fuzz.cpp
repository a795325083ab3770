// The SAT library's reading of what the device sent: every command's reply tells the echo of
// its request and its answer apart, parses the text and judges the result, whatever the bytes.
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

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

namespace Tx = Movanelib::Transactions;

// The session number the requests carry, so that an echo and a matching reply can be found.
constexpr std::int32_t kSession = 42;

template <class Transaction> void readReply(const std::string& text) {
    Transaction transaction(nullptr);
    transaction.envio.numeroSessao = kSession;
    const std::size_t lineEnd = text.find('\n');
    const std::string_view firstLine = std::string_view(text).substr(0, lineEnd);
    transaction.retorno.isEcho(firstLine);
    transaction.retorno.answers(firstLine);
    transaction.retorno.parse(text);
    transaction.check();
}

template <class... Transactions> void readEveryReply(const std::string& text) {
    (readReply<Transactions>(text), ...);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    readEveryReply<Tx::AtivarSAT, Tx::ComunicarCertificadoICPBRASIL, Tx::EnviarDadosVenda,
                   Tx::CancelarUltimaVenda, Tx::ConsultarSAT, Tx::TesteFimAFim,
                   Tx::ConsultarStatusOperacional, Tx::ConsultarNumeroSessao, Tx::ConfigurarInterfaceDeRede,
                   Tx::AssociarAssinatura, Tx::AtualizarSoftwareSAT, Tx::ExtrairLogs, Tx::BloquearSAT,
                   Tx::DesbloquearSAT, Tx::TrocarCodigoDeAtivacao, Tx::ConsultarUltimaSessaoFiscal>(text);
    return 0;
}
