/*
 * Checks the request line that each Envio* type builds with serialize(): its command code from 0
 * to 15, the padded session number, then its own fields in order. Default-constructed requests
 * show each type's defaults: session 0, empty texts and numeric defaults such as subComando 1, a
 * last activation field of 35, opcao 1 and cNumeroDeSessao 0.
 */
#include "satlib/messages/envio_associar_assinatura.h"
#include "satlib/messages/envio_ativar_sat.h"
#include "satlib/messages/envio_atualizar_software_sat.h"
#include "satlib/messages/envio_bloquear_sat.h"
#include "satlib/messages/envio_cancelar_ultima_venda.h"
#include "satlib/messages/envio_comunicar_certificado_icpbrasil.h"
#include "satlib/messages/envio_configurar_interface_de_rede.h"
#include "satlib/messages/envio_consultar_numero_sessao.h"
#include "satlib/messages/envio_consultar_sat.h"
#include "satlib/messages/envio_consultar_status_operacional.h"
#include "satlib/messages/envio_consultar_ultima_sessao_fiscal.h"
#include "satlib/messages/envio_desbloquear_sat.h"
#include "satlib/messages/envio_enviar_dados_venda.h"
#include "satlib/messages/envio_extrair_logs.h"
#include "satlib/messages/envio_teste_fim_a_fim.h"
#include "satlib/messages/envio_trocar_codigo_de_ativacao.h"

#include <gtest/gtest.h>

namespace {

using namespace Movanelib::Transactions::Messages;

// The number of bars after the session shows each type's field count; for example, "2|000000||" is
// the code and the sale data, both empty.
TEST(RequestMessagesTest, FreshRequestsSerializeToTheirCodeAndDefaults) {
    const struct {
        std::string line;
        const char* expected;
    } cases[] = {
        {EnvioAtivarSAT().serialize(), "0|000000|1|||35\n"},
        {EnvioComunicarCertificadoICPBRASIL().serialize(), "1|000000||\n"},
        {EnvioEnviarDadosVenda().serialize(), "2|000000||\n"},
        {EnvioCancelarUltimaVenda().serialize(), "3|000000|||\n"},
        {EnvioConsultarSAT().serialize(), "4|000000\n"},
        {EnvioTesteFimAFim().serialize(), "5|000000||\n"},
        {EnvioConsultarStatusOperacional().serialize(), "6|000000|\n"},
        {EnvioConsultarNumeroSessao().serialize(), "7|000000||0\n"},
        {EnvioConfigurarInterfaceDeRede().serialize(), "8|000000||\n"},
        {EnvioAssociarAssinatura().serialize(), "9|000000|||\n"},
        {EnvioAtualizarSoftwareSAT().serialize(), "10|000000|\n"},
        {EnvioExtrairLogs().serialize(), "11|000000|\n"},
        {EnvioBloquearSAT().serialize(), "12|000000|\n"},
        {EnvioDesbloquearSAT().serialize(), "13|000000|\n"},
        {EnvioTrocarCodigoDeAtivacao().serialize(), "14|000000||1||\n"},
        {EnvioConsultarUltimaSessaoFiscal().serialize(), "15|000000|\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.line, c.expected);
}

// Field order follows the session: for the number query, "12345678" is the code and 123 the
// session asked about.
TEST(RequestMessagesTest, FieldsFollowTheSessionNumberInOrder) {
    EnvioConsultarNumeroSessao query;
    query.numeroSessao = 7;
    query.codigoDeAtivacao = "12345678";
    query.cNumeroDeSessao = 123;
    EXPECT_EQ(query.serialize(), "7|000007|12345678|123\n");

    EnvioAtivarSAT activation;
    activation.numeroSessao = 1000000;
    activation.subComando = 2;
    activation.codigoDeAtivacao = "senha";
    activation.CNPJ = "08238299000129";
    // A seven-digit session is written in full, never cut to six.
    EXPECT_EQ(activation.serialize(), "0|1000000|2|senha|08238299000129|35\n");

    EnvioTrocarCodigoDeAtivacao change;
    change.numeroSessao = -5;
    change.opcao = -1;
    change.novoCodigo = "a|b";
    // The negative session is padded to "0000-5", and the bar in novoCodigo is not escaped, so the
    // line shows an extra field. Serialising twice gives the same text.
    EXPECT_EQ(change.serialize(), "14|0000-5||-1|a|b|\n");
    EXPECT_EQ(change.serialize(), change.serialize());

    EnvioBloquearSAT block;
    block.numeroSessao = 1;
    // Blocking carries only the activation code after the session.
    EXPECT_EQ(block.serialize(), "12|000001|\n");
}

} // namespace
