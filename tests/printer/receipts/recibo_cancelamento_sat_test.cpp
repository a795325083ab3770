/*
 * Drives the SAT cancellation receipt export through a TCP fixture printer and checks both what it
 * refuses and what it prints. Each test calls ImprimeXMLCancelamentoSAT with the cancellation XML
 * fixture and a signature. It then reads the bytes the printer received with sent() and decodes
 * them into an escpos::Document, whose lines, barcodes, QR codes and page blocks are matched with
 * the shared helpers. The function log, read through log.messages("FUNCAO"), shows the parameter
 * and result lines the export writes for each call.
 */
#include "fixtures.h"
#include "printer/core/tcp_fixture.h"
#include "recibo_impresso.h"
#include "support/decode_known.h"

using receiptstest::desde;
using receiptstest::fixture;
using receiptstest::linhaCom;
using receiptstest::terminaLinha;

namespace {

const std::string kChaveCancelada = "35241212345678000195599000123450003211234567";
const std::string kChaveCancelamento = "35241212345678000195599000123450003226543210";

class ReciboCancelamentoSATTest : public TcpFixture {
protected:
    // Always prints the same cancellation XML; only the signature and the flags vary, so every
    // difference in the output comes from them.
    int imprime(const std::string& assinatura, int flags = 0) {
        return impressora->ImprimeXMLCancelamentoSAT(fixture("cfe_cancelamento.xml").constData(),
                                                     assinatura.c_str(), flags);
    }
    // The stored sale signature is 344 characters long, the length the export accepts in the tests
    // below.
    const std::string m_assinatura = fixture("assinatura_venda.txt").toStdString();
};

} // namespace

TEST_F(ReciboCancelamentoSATTest, SignatureOfAnotherLengthIsRefusedBeforePrinting) {
    ASSERT_EQ(m_assinatura.size(), 344u);
    // Three lengths around 344: one short, one long, and empty. Each must return -91, send no
    // bytes and leave exactly one FUNCAO line, the parameter line. That line ends with a comma and
    // the signature as given; for the empty signature it is only the trailing comma.
    for (const std::string& assinatura : {m_assinatura.substr(0, 343), m_assinatura + "A", std::string()}) {
        EXPECT_EQ(imprime(assinatura), -91);
        EXPECT_EQ(sent(), "");
        const std::vector<std::string> funcoes = log.messages("FUNCAO");
        ASSERT_EQ(funcoes.size(), 1u);
        EXPECT_EQ(funcoes[0].rfind("ImprimeXMLCancelamentoSAT. PARAMETROS:<?xml", 0), 0u);
        EXPECT_EQ(funcoes[0].substr(funcoes[0].size() - assinatura.size() - 1), "," + assinatura);
        // Clearing the log makes the next pass count only its own line.
        log.clear();
    }
    // A null signature is refused with the same code.
    EXPECT_EQ(impressora->ImprimeXMLCancelamentoSAT(fixture("cfe_cancelamento.xml").constData(), nullptr, 0),
              -91);
}

TEST_F(ReciboCancelamentoSATTest, PrintsBothBlocksWithTheirKeysBarcodesAndQrCodes) {
    // Any 344 characters are accepted.
    ASSERT_EQ(imprime(std::string(344, 'Z')), 0);
    // Even a signature of 344 'Z' yields two QR codes, one per block.
    EXPECT_EQ(testsupport::decodeKnown(sent()).qrCodes.size(), 2u);
    ASSERT_EQ(imprime(m_assinatura), 0);
    const escpos::Document recibo = testsupport::decodeKnown(sent());

    EXPECT_EQ(recibo.lines.front().text, "Padaria Quorvel");
    EXPECT_TRUE(terminaLinha(recibo, "Rua das Acácias 120 Jardim São João Campinas SP"));
    EXPECT_TRUE(terminaLinha(recibo, "CNPJ 12345678000195 IE 111222333444 IM 98765"));
    EXPECT_TRUE(terminaLinha(recibo, "EXtrato No. 000322"));
    EXPECT_TRUE(terminaLinha(recibo, "CUPOM FISCAL ELETRÔNICO - SAT"));
    EXPECT_TRUE(linhaCom(recibo, "CANCELAMENTO").bold);
    EXPECT_TRUE(linhaCom(recibo, "DADOS DO CUPOM FISCAL ELETRÔNICO CANCELADO").bold);
    EXPECT_TRUE(terminaLinha(recibo, "CPF/CNPJ do Consumidor: 98.765.432/0001-10"));
    const escpos::TextLine& total = linhaCom(recibo, "TOTAL R$ 1249.90");
    EXPECT_TRUE(total.bold);
    EXPECT_TRUE(linhaCom(recibo, "SAT No. 900012345").bold);
    EXPECT_FALSE(linhaCom(recibo, "10/12/2024 15:30:45").bold);
    EXPECT_FALSE(linhaCom(recibo, "10/12/2024 16:05:12").bold);
    EXPECT_TRUE(terminaLinha(recibo, "DADOS DO CUPOM FISCAL ELETRôNICO DE CANCELAMENTO"));
    EXPECT_TRUE(terminaLinha(recibo, "Consulte o QR Code pelo aplicativo \"De olho na nota\", "));
    EXPECT_TRUE(terminaLinha(recibo, "disponível na AppStore(Apple) e PlayStore(Android)"));

    // The cancelled sale first, then the cancellation itself.
    EXPECT_EQ(desde(recibo, "3524 1212 3456 7800 0195 5990 0012 3450 0032 1"),
              "3524 1212 3456 7800 0195 5990 0012 3450 0032 1123 4567");
    ASSERT_EQ(recibo.barcodes.size(), 2u);
    // Barcode data is the key prefixed by "{C", with the cancelled sale first and the cancellation
    // second.
    EXPECT_EQ(recibo.barcodes[0].data, "{C" + kChaveCancelada);
    EXPECT_EQ(recibo.barcodes[1].data, "{C" + kChaveCancelamento);
    ASSERT_EQ(recibo.qrCodes.size(), 2u);
    // The first QR joins the key, date and time as one number, the total, the consumer document
    // and the signature passed to the export.
    EXPECT_EQ(recibo.qrCodes[0].data,
              kChaveCancelada + "|20241210153045|1249.90|98.765.432/0001-10|" + m_assinatura);
    const std::string propria = fixture("cfe_cancelamento.xml").toStdString();
    // 18 is the length of the "<assinaturaQRCODE>" tag, so the second QR takes its 344 signature
    // characters from the XML itself, not from the argument.
    const std::size_t inicio = propria.find("<assinaturaQRCODE>") + 18;
    EXPECT_EQ(recibo.qrCodes[1].data, kChaveCancelamento + "|20241210160512|1249.90|98.765.432/0001-10|" +
                                          propria.substr(inicio, 344));
    EXPECT_EQ(log.messages("FUNCAO").back(), "ImprimeXMLCancelamentoSAT. RETORNO:0");
}

TEST_F(ReciboCancelamentoSATTest, PageHeaderMovesTheLogoRight) {
    // With flags 0x1 | 0x8 the header goes into a page block whose only position command is a
    // horizontal one at 35, holding two text lines and one stored image.
    ASSERT_EQ(imprime(m_assinatura, 0x1 | 0x8), 0);
    const escpos::Document recibo = testsupport::decodeKnown(sent());
    ASSERT_EQ(recibo.pages.size(), 1u);
    EXPECT_EQ(recibo.pages[0].positions, (std::vector<std::pair<char, int>>{{'x', 35}}));
    ASSERT_EQ(recibo.pages[0].lines.size(), 2u);
    EXPECT_EQ(recibo.pages[0].lines[0].text, "PADARIA E CONFEITARIA QUORVEL LTDA");
    EXPECT_EQ(recibo.storedImages, std::vector<std::string>{"00"});
}

TEST_F(ReciboCancelamentoSATTest, ClearsTheLineSpacingAndRefusesAClosedConnection) {
    // The spacing is set to 30 beforehand, so the check below shows that the print itself sets it
    // back to 0.
    impressora->EspacamentoEntreLinhas(30);
    ASSERT_EQ(imprime(m_assinatura), 0);
    EXPECT_EQ(impressora->lineSpacing(), 0);
    // Every text print starts from a printer reset again.
    EXPECT_GT(testsupport::decodeKnown(sent()).resets, 10);
    // Once the connection is closed, the export returns -4 even though the spacing was set again.
    impressora->FechaConexaoImpressora();
    impressora->EspacamentoEntreLinhas(30);
    EXPECT_EQ(imprime(m_assinatura), -4);
}
