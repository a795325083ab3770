/*
 * Tests the Retorno* reply types. Each one takes the raw text the device sent, finds the line that
 * answers the request its envio pointer refers to, and splits that line on bars into fields. A
 * leading echo of the request is skipped only when it repeats the request field for field. The
 * first field is normalised into a session number of at least six characters, and the base fields
 * are filled before any command-specific ones. answers() decides on its own whether one line
 * belongs to the linked request, and normalizeReplyLine does the session padding by itself.
 */
#include "satlib/messages/retorno_ativar_sat.h"
#include "satlib/messages/retorno_consultar_numero_sessao.h"
#include "satlib/messages/retorno_consultar_sat.h"
#include "satlib/messages/retorno_consultar_status_operacional.h"
#include "satlib/messages/retorno_consultar_ultima_sessao_fiscal.h"
#include "satlib/messages/retorno_enviar_dados_venda.h"
#include "satlib/messages/retorno_extrair_logs.h"
#include "satlib/messages/retorno_teste_fim_a_fim.h"

#include <gtest/gtest.h>

namespace {

using namespace Movanelib::Transactions::Messages;

// Twelve bar-separated fields of an accepted sale, with the session written as an unpadded 42;
// parsing turns it into "000042".
const std::string kSaleReply =
    "42|06000|0000|Emitido com sucesso + conteúdo notas.|0000|Autorizado o Uso do CF-e|"
    "PENGZT48aW5mQ0ZlPjwvaW5mQ0ZlPjwvQ0ZlPg==|20261214133000|"
    "CFe35261208238299000129599000001230000011234567|10.00|12345678909|c2lnbmF0dXJl";

// One raw input, with the replyLine, session and message the parse should produce from it.
struct SaleCase {
    const char* name;
    std::string text;
    std::string replyLine;
    std::int32_t numeroSessao;
    std::string mensagem;
};

// The returned reply keeps a pointer to request, which the echo check and later reads need, so
// request must outlive the reply.
RetornoEnviarDadosVenda parseSale(const EnvioEnviarDadosVenda& request, const std::string& text) {
    RetornoEnviarDadosVenda reply;
    reply.envio = &request;
    reply.parse(text);
    return reply;
}

TEST(ReplyMessagesTest, PicksTheReplyLineOutOfWhatTheDeviceSent) {
    EnvioEnviarDadosVenda request;
    request.numeroSessao = 42;
    request.codigoDeAtivacao = "12345678";
    // The sale data holds a CRLF, but the echo below carries it with the line break removed and is
    // still accepted as the echo.
    request.dadosVenda = "<CFe>\r\n</CFe>";
    const std::string echo = "2|000042|12345678|<CFe></CFe>";
    // Prepending "0000" to "42|..." gives the padded "000042|..." that parse stores.
    const std::string normalised = "0000" + kSaleReply;

    // Traced: an echo alone yields no line; a blank line between echo and reply, or an echo of
    // session 43, rejects the whole text. A line for session 43 is still kept, with its number and
    // message. Too few fields, a non-numeric code or a negative session keep the line but leave
    // the session at 0; "-5" is padded to "0000-5". A seven-digit session is never cut.
    const SaleCase cases[] = {
        {"echo then reply, CRLF", echo + "\r\n" + kSaleReply + "\r\n", normalised, 42,
         "Emitido com sucesso + conteúdo notas."},
        {"reply alone", kSaleReply + "\n", normalised, 42, "Emitido com sucesso + conteúdo notas."},
        {"echo only", request.serialize(), "", 0, ""},
        {"echo only, CRLF", echo + "\r\n", "", 0, ""},
        {"no bar", "SAT Desconectado\n", "", 0, ""},
        {"first field not a number", "abc|06000|0000|msg\n", "", 0, ""},
        {"empty text", "", "", 0, ""},
        {"echo of another session", "2|000043|12345678|<CFe></CFe>\n" + kSaleReply + "\n", "", 0, ""},
        {"blank line between echo and reply", echo + "\n\n" + kSaleReply + "\n", "", 0, ""},
        {"another session", "000043|06000|0000|outra\n", "000043|06000|0000|outra", 43, "outra"},
        {"too few fields", "42|06000|0000\n", "000042|06000|0000", 0, ""},
        {"code not numeric", "42|erro|0000|msg\n", "000042|erro|0000|msg", 0, ""},
        {"negative first field", "-5|06000|0000|msg\n", "0000-5|06000|0000|msg", 0, ""},
        {"long session", "1234567|06000|0000|msg\n", "1234567|06000|0000|msg", 1234567, "msg"},
    };
    for (const SaleCase& c : cases) {
        const RetornoEnviarDadosVenda reply = parseSale(request, c.text);
        EXPECT_EQ(reply.replyLine, c.replyLine) << c.name;
        EXPECT_EQ(reply.numeroSessao, c.numeroSessao) << c.name;
        EXPECT_EQ(reply.mensagem, c.mensagem) << c.name;
    }
}

// Fields in their order: "06000" is read as 6000 and "0000" as 0, and the rest stay as text.
TEST(ReplyMessagesTest, SplitsAnAcceptedSaleIntoItsTwelveFields) {
    EnvioEnviarDadosVenda request;
    request.numeroSessao = 42;
    const RetornoEnviarDadosVenda reply = parseSale(request, kSaleReply + "\r\n");
    EXPECT_EQ(reply.numeroSessao, 42);
    EXPECT_EQ(reply.EEEEE, 6000);
    EXPECT_EQ(reply.CCCC, 0);
    EXPECT_EQ(reply.cod, 0);
    EXPECT_EQ(reply.mensagemSEFAZ, "Autorizado o Uso do CF-e");
    EXPECT_EQ(reply.arquivoCFeBase64, "PENGZT48aW5mQ0ZlPjwvaW5mQ0ZlPjwvQ0ZlPg==");
    EXPECT_EQ(reply.timeStamp, "20261214133000");
    EXPECT_EQ(reply.chaveConsulta, "CFe35261208238299000129599000001230000011234567");
    EXPECT_EQ(reply.valorTotalCFe, "10.00");
    EXPECT_EQ(reply.CPFCNPJValue, "12345678909");
    EXPECT_EQ(reply.assinaturaQRCODE, "c2lnbmF0dXJl");
}

// "99999999999" does not fit 32 bits, so parsing stops there: the session read before it stays 42,
// while later fields keep their defaults.
TEST(ReplyMessagesTest, KeepsWhatCameBeforeANumberBeyond32Bits) {
    EnvioEnviarDadosVenda request;
    const RetornoEnviarDadosVenda overflow = parseSale(request, "42|99999999999|0000|msg\n");
    EXPECT_EQ(overflow.numeroSessao, 42);
    EXPECT_EQ(overflow.EEEEE, 0);
    EXPECT_EQ(overflow.mensagem, "");

    const RetornoEnviarDadosVenda emptySignature =
        parseSale(request, "42|06000|0000|m|x|s|b64|t|k|1.00|c|\n");
    // A non-numeric cod stays 0, yet the fields after it are still read, and an empty last field
    // gives an empty signature.
    EXPECT_EQ(emptySignature.cod, 0); // "x" is not numeric
    EXPECT_EQ(emptySignature.CPFCNPJValue, "c");
    EXPECT_EQ(emptySignature.assinaturaQRCODE, "");
    // The normalised line keeps the trailing bar of its empty last field.
    EXPECT_EQ(emptySignature.replyLine, "000042|06000|0000|m|x|s|b64|t|k|1.00|c|");
}

// A bar inside the code adds a field to the echo, so it no longer matches and no reply line is
// taken. The same happens for an echo ending in an empty field and for one with different sale
// data. Numeric fields compare by value, so "02|1" matches "2|000001".
TEST(ReplyMessagesTest, EchoMustRepeatTheRequestFieldForField) {
    EnvioEnviarDadosVenda withBar;
    withBar.numeroSessao = 1;
    withBar.codigoDeAtivacao = "a|b";
    withBar.dadosVenda = "x";
    EXPECT_EQ(parseSale(withBar, "2|000001|a|b|x\n000001|06000|0000|ok\n").replyLine, "");

    EnvioEnviarDadosVenda emptyLast;
    emptyLast.numeroSessao = 1;
    emptyLast.codigoDeAtivacao = "a";
    EXPECT_EQ(parseSale(emptyLast, "2|000001|a|\n000001|06000|0000|ok\n").replyLine, "");
    EXPECT_EQ(parseSale(emptyLast, "2|1|a|x\n000001|06000|0000|ok\n").replyLine, "");

    EnvioEnviarDadosVenda plain;
    plain.numeroSessao = 1;
    plain.codigoDeAtivacao = "a";
    plain.dadosVenda = "x";
    EXPECT_EQ(parseSale(plain, "02|1|a|x\n000001|06000|0000|ok\n").replyLine, "000001|06000|0000|ok");
}

// Asked about session 3 from session 5, a line for session 3 is that session's reply. It is kept
// whole and normalised in mensagem, numeroSessao becomes 3 and EEEEE stays 0. For the last-session
// query, its own line is split normally, with mensagemSEFAZ as the fifth field.
TEST(ReplyMessagesTest, SessionQueriesKeepAnotherSessionsLineInMensagem) {
    EnvioConsultarNumeroSessao request;
    request.numeroSessao = 5;
    request.cNumeroDeSessao = 3;
    RetornoConsultarNumeroSessao other;
    other.envio = &request;
    other.parse("3|06000|0000|venda antiga|0000||b64\n");
    EXPECT_EQ(other.numeroSessao, 3);
    EXPECT_EQ(other.EEEEE, 0);
    EXPECT_EQ(other.mensagem, "000003|06000|0000|venda antiga|0000||b64");

    EnvioConsultarUltimaSessaoFiscal last;
    last.numeroSessao = 5;
    RetornoConsultarUltimaSessaoFiscal own;
    own.envio = &last;
    own.parse("000005|11000|Consulta realizada|0000|sefaz\n");
    EXPECT_EQ(own.EEEEE, 11000);
    EXPECT_EQ(own.mensagem, "Consulta realizada");
    EXPECT_EQ(own.mensagemSEFAZ, "sefaz");
}

// A status query accepts only its own session, padded or not. The number query accepts session 5
// or 3, and the last-session query accepts any session. A line needs a bar, and its first field
// must be plain digits that fit 32 bits.
TEST(ReplyMessagesTest, AReplyLineAnswersOnlyTheSessionItCarries) {
    EnvioConsultarSAT status;
    status.numeroSessao = 42;
    RetornoConsultarSAT statusReply;
    statusReply.envio = &status;
    EnvioConsultarNumeroSessao query;
    query.numeroSessao = 5;
    query.cNumeroDeSessao = 3;
    RetornoConsultarNumeroSessao queryReply;
    queryReply.envio = &query;
    EnvioConsultarUltimaSessaoFiscal last;
    last.numeroSessao = 5;
    RetornoConsultarUltimaSessaoFiscal lastReply;
    lastReply.envio = &last;

    struct Case {
        const char* line;
        bool status;    // answers ConsultarSAT of session 42
        bool query;     // answers ConsultarNumeroSessao 5 asking about 3
        bool lastQuery; // answers ConsultarUltimaSessaoFiscal of session 5
    };
    const Case cases[] = {
        {"000042|08000|SAT em operação||", true, false, true},
        {"42|08000|SAT em operação||", true, false, true},
        {"000043|08000|SAT em operação||", false, false, true},
        {"000005|06003|Sessão não existe||", false, true, true},
        {"000003|06000|0000|venda antiga|0000||b64", false, true, true},
        {"000042", false, false, false},
        {"SAT Desconectado", false, false, false},
        {"\x7f\x01 ruido na linha", false, false, false},
        {"-42|08000|x||", false, false, false},
        {" 42|08000|x||", false, false, false},
        {"99999999999|08000|x||", false, false, false},
        {"", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(statusReply.answers(c.line), c.status) << c.line;
        EXPECT_EQ(queryReply.answers(c.line), c.query) << c.line;
        EXPECT_EQ(lastReply.answers(c.line), c.lastQuery) << c.line;
    }
    // Without a linked request, no line is ever answered.
    EXPECT_FALSE(RetornoConsultarSAT().answers("000000|08000|x||")) << "a reply without its request";
}

// CSR is filled only when subComando is 2 and the line has exactly six fields. statusOperacional
// takes everything after the fifth field, bars included. TesteFimAFim leaves numDocFiscal empty
// when the line stops at seven fields.
TEST(ReplyMessagesTest, CommandSpecificFieldsFollowTheBaseFields) {
    EnvioAtivarSAT activation;
    activation.subComando = 2;
    RetornoAtivarSAT csr;
    csr.envio = &activation;
    csr.parse("0|04006|ok|0|s|CSRDATA\n");
    EXPECT_EQ(csr.CSR, "CSRDATA");
    RetornoAtivarSAT sevenFields;
    sevenFields.envio = &activation;
    sevenFields.parse("0|04006|ok|0|s|CSRDATA|more\n");
    EXPECT_EQ(sevenFields.CSR, "");
    activation.subComando = 1;
    RetornoAtivarSAT plain;
    plain.envio = &activation;
    plain.parse("0|04006|ok|0|s|CSRDATA\n");
    EXPECT_EQ(plain.CSR, "");

    EnvioConsultarStatusOperacional statusRequest;
    RetornoConsultarStatusOperacional status;
    status.envio = &statusRequest;
    status.parse("0|10000|Resposta|0|s|SERIE|IP|MAC\n");
    EXPECT_EQ(status.statusOperacional, "SERIE|IP|MAC");

    EnvioTesteFimAFim testRequest;
    RetornoTesteFimAFim test;
    test.envio = &testRequest;
    test.parse("0|09000|ok|0|s|b64|ts\n");
    EXPECT_EQ(test.arquivoCFeBase64, "b64");
    EXPECT_EQ(test.timeStamp, "ts");
    EXPECT_EQ(test.numDocFiscal, "");

    EnvioExtrairLogs logsRequest;
    RetornoExtrairLogs logs;
    logs.envio = &logsRequest;
    logs.parse("0|15000|ok|0|s|TE9H\n");
    EXPECT_EQ(logs.arquivoLog, "TE9H");

    RetornoConsultarSAT probe;
    // Of the two, only the log extraction reply reports blockingRead.
    EXPECT_FALSE(probe.blockingRead());
    EXPECT_TRUE(logs.blockingRead());
}

// The leading number of the first field is read past spaces, with the rest of that field dropped
// (" 42abc" gives 000042), then padded. Text without a bar throws out_of_range, and a non-numeric
// first field throws invalid_argument.
TEST(ReplyMessagesTest, NormalisesTheFirstFieldAsSessionNumber) {
    EXPECT_EQ(normalizeReplyLine("7|x"), "000007|x");
    EXPECT_EQ(normalizeReplyLine("000123|x|"), "000123|x|");
    EXPECT_EQ(normalizeReplyLine(" 42abc|x"), "000042|x");
    EXPECT_THROW(normalizeReplyLine("42"), std::out_of_range);
    EXPECT_THROW(normalizeReplyLine("x|42"), std::invalid_argument);
}

} // namespace
