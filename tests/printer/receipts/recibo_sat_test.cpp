/*
 * Tests the CF-e SAT sale receipt export on three printer models by printing XML fixtures and
 * decoding the bytes sent to the fake printer. imprime asserts a 0 result and decodes the output;
 * the subclasses only pick the model, and the model decides the condensed width of separators,
 * item rows and totals. Item rows are checked after emLinhas splits the decoded text at the row
 * width, because the printer wraps on its own. The function log and the condensed-columns state
 * are read after printing.
 */
#include "fixtures.h"
#include "printer/core/tcp_fixture.h"
#include "recibo_impresso.h"
#include "support/decode_known.h"

using receiptstest::caracteres;
using receiptstest::desde;
using receiptstest::emLinhas;
using receiptstest::fixture;
using receiptstest::linhaCom;
using receiptstest::terminaLinha;

namespace {

const std::string kChave = "35241212345678000195599000123450003211234567";

class ReciboSATTest : public TcpFixture {
protected:
    explicit ReciboSATTest(const std::string& modelo = "Z3") : TcpFixture(modelo) {}

    escpos::Document imprime(const char* nome, int flags) {
        EXPECT_EQ(impressora->ImprimeXMLSAT(fixture(nome).constData(), flags), 0);
        return testsupport::decodeKnown(sent());
    }
};

class ReciboSAT56ColunasTest : public ReciboSATTest {
protected:
    // A model that prints at 56 condensed columns.
    ReciboSAT56ColunasTest() : ReciboSATTest("RV-5520") {}
};

class ReciboSATGH500Test : public ReciboSATTest {
protected:
    // A model whose separators take the 48-column normal width and that leaves condensedColumns at
    // 0.
    ReciboSATGH500Test() : ReciboSATTest("GH500") {}
};

} // namespace

TEST_F(ReciboSATTest, PrintsTheWholeSaleReceipt) {
    const QByteArray xml = fixture("cfe_venda.xml");
    const escpos::Document recibo = imprime("cfe_venda.xml", 0);

    EXPECT_EQ(recibo.lines.front().text, "Padaria Quorvel");
    EXPECT_EQ(recibo.lines.front().align, 1);
    EXPECT_TRUE(recibo.lines.front().fontB);
    EXPECT_TRUE(terminaLinha(recibo, "Rua das Acácias 120 Jardim São João Campinas SP"));
    EXPECT_TRUE(terminaLinha(recibo, "CNPJ 12345678000195 IE 111222333444 IM 98765"));
    EXPECT_TRUE(linhaCom(recibo, "Extrato No. 000321").bold);
    EXPECT_TRUE(linhaCom(recibo, "CUPOM FISCAL ELETRÔNICO - SAT").bold);
    EXPECT_NE(recibo.text().find(std::string(64, '-')), std::string::npos);
    EXPECT_TRUE(terminaLinha(recibo, "CPF/CNPJ do Consumidor: 123.456.789-09"));
    EXPECT_TRUE(terminaLinha(recibo, "Razão Social/Nome: Maria da Conceição"));
    EXPECT_TRUE(terminaLinha(recibo, "#| COD | DESC | QTD | UN | VL UN R$ | (VL TR R$)* | VL   ITEM R$"));
    // Without flags there is no test banner.
    EXPECT_FALSE(terminaLinha(recibo, "=TESTE="));

    // The items come as one text that fills whole rows: each item starts a row and ends with
    // its total at the right edge.
    const std::vector<std::string> linhas = emLinhas(desde(recibo, "1 7891000100103"), 64);
    // The second item's long description takes two rows.
    ASSERT_EQ(linhas.size(), 4u);
    // 48 characters of item text, 11 spaces and 5 of total make 64.
    EXPECT_EQ(linhas[0], "1 7891000100103 PAO FRANCES KG 1.2500 KG X 15.92" + std::string(11, ' ') + "19.90");
    EXPECT_EQ(linhas[1].substr(0, 2), "2 ");
    // Position 59 onward is the last five characters of the row, where the second item's total
    // ends.
    EXPECT_EQ(linhas[2].substr(59), "30.00");
    // 47 + 10 + 7 = 64 characters, with "É" and "Ã" each counted once by emLinhas.
    EXPECT_EQ(linhas[3],
              "3 77 CESTA DE CAFÉ DA MANHÃ 1.0000 UN X 1200.00" + std::string(10, ' ') + "1200.00");

    // 8 + 49 + 7 = 64 characters.
    EXPECT_EQ(desde(recibo, "TOTAL R$"), "TOTAL R$" + std::string(49, ' ') + "1249.90");
    EXPECT_EQ(caracteres(desde(recibo, "Dinheiro")), 64);
    // The amount's 8 characters end the 64-character line.
    EXPECT_EQ(desde(recibo, "Dinheiro").substr(56), "1.234,50");
    // substr counts bytes: the line's 64 characters are 66 bytes because of "ã" and "é", so byte
    // 61 onward is the last five, "10,00".
    EXPECT_EQ(desde(recibo, "Cartão de Crédito").substr(61), "10,00");
    // A method code outside the table.
    EXPECT_EQ(desde(recibo, "Outros"), "Outros" + std::string(54, ' ') + "5,50");
    // 8 + 52 + 4 = 64 characters.
    EXPECT_EQ(desde(recibo, "Troco R$"), "Troco R$" + std::string(52, ' ') + "0.10");
    EXPECT_TRUE(terminaLinha(recibo, "Tributos aproximados conforme IBPT"));
    EXPECT_TRUE(terminaLinha(recibo, "OBSERVAÇÕES DO CONTRIBUINTE"));
    EXPECT_TRUE(terminaLinha(recibo, "Obrigado pela preferência! Volte sempre."));
    // 45 characters of label, 13 spaces and 6 of value fill 64, and the 31-character legal note
    // follows beyond the width.
    EXPECT_EQ(desde(recibo, "Valor aproximando"), "Valor aproximando dos tributos deste cupom R$" +
                                                      std::string(13, ' ') +
                                                      "187.48(conforme Lei Fed. 12.741/2012)");
    const escpos::TextLine& serie = linhaCom(recibo, "SAT No. ");
    EXPECT_EQ(desde(recibo, "SAT No. "), "SAT No. 900012345");
    EXPECT_TRUE(serie.bold);
    EXPECT_TRUE(terminaLinha(recibo, "10/12/2024 15:30:45"));

    const escpos::TextLine& chave = linhaCom(recibo, "3524 1212");
    EXPECT_EQ(desde(recibo, "3524 1212"), "3524 1212 3456 7800 0195 5990 0012 3450 0032 1123 4567");
    EXPECT_TRUE(chave.bold && chave.fontB);
    ASSERT_EQ(recibo.barcodes.size(), 1u);
    // Symbology 73 and height 50, with "{C" in front of the key.
    EXPECT_EQ(recibo.barcodes[0].symbology, 73);
    EXPECT_EQ(recibo.barcodes[0].data, "{C" + kChave);
    EXPECT_EQ(recibo.barcodes[0].height, 50);
    ASSERT_EQ(recibo.qrCodes.size(), 1u);
    // The sale QR holds the key, the date and time, the total, the consumer CPF, then the
    // signature fixture.
    EXPECT_EQ(recibo.qrCodes[0].data, kChave + "|20241210153045|1249.90|123.456.789-09|" +
                                          fixture("assinatura_venda.txt").toStdString());
    EXPECT_EQ(recibo.qrCodes[0].moduleSize, 5);
    EXPECT_EQ(recibo.qrCodes[0].level, 'L');
    EXPECT_TRUE(linhaCom(recibo, "Consulte o QR Code pelo aplicativo De olho na nota").bold);
    EXPECT_TRUE(recibo.pages.empty());
    EXPECT_EQ(recibo.cuts, 0);

    const std::vector<std::string> funcoes = log.messages("FUNCAO");
    EXPECT_EQ(funcoes.front(), "ImprimeXMLSAT. PARAMETROS:" + xml.toStdString());
    EXPECT_EQ(funcoes.back(), "ImprimeXMLSAT. RETORNO:0");
    // condensedColumns reads 1 after a print on Z3.
    EXPECT_EQ(impressora->condensedColumns(), 1);
}

TEST_F(ReciboSATTest, WithoutConsumerTheLabelStaysAndTheQrHasAnEmptyField) {
    const escpos::Document recibo = imprime("cfe_venda_sem_consumidor.xml", 0);
    // The consumer label is printed with nothing after it, and the QR keeps an empty field between
    // the total and the signature.
    EXPECT_TRUE(terminaLinha(recibo, "CPF/CNPJ do Consumidor: "));
    EXPECT_TRUE(recibo.text().find("Razão Social") == std::string::npos);
    ASSERT_EQ(recibo.qrCodes.size(), 1u);
    EXPECT_NE(recibo.qrCodes[0].data.find("|1249.90||"), std::string::npos);
}

TEST_F(ReciboSATTest, FlagsSelectPageHeaderItemTableAndTestBanner) {
    // Flags 0x7 move the header into a page block at x 225 with width 366, name first. They also
    // add a test banner with a row of 48 '>' and drop the item table.
    const escpos::Document tudo = imprime("cfe_venda.xml", 0x7);
    ASSERT_EQ(tudo.pages.size(), 1u);
    const escpos::PageBlock& pagina = tudo.pages[0];
    EXPECT_TRUE(pagina.printed);
    EXPECT_EQ(tudo.storedImages, std::vector<std::string>{"00"});
    EXPECT_EQ(pagina.positions, (std::vector<std::pair<char, int>>{{'x', 35}}));
    EXPECT_EQ(pagina.x, 225);
    EXPECT_EQ(pagina.width, 366);
    ASSERT_FALSE(pagina.lines.empty());
    EXPECT_EQ(pagina.lines[0].text, "Padaria Quorvel");
    EXPECT_TRUE(terminaLinha(tudo, "=TESTE="));
    EXPECT_TRUE(terminaLinha(tudo, std::string(48, '>')));
    EXPECT_TRUE(tudo.text().find("#| COD") == std::string::npos);
    EXPECT_TRUE(tudo.text().find("PAO FRANCES") == std::string::npos);

    // Bits above the low sixteen have no effect.
    const std::string semFlags = (impressora->ImprimeXMLSAT(fixture("cfe_venda.xml").constData(), 0), sent());
    impressora->ImprimeXMLSAT(fixture("cfe_venda.xml").constData(), 0x10000);
    EXPECT_EQ(sent(), semFlags);
}

TEST_F(ReciboSATTest, LongHeaderContinuesBelowThePage) {
    QByteArray xml = fixture("cfe_venda.xml");
    // 160 'P' as the trade name push the header past what the page block holds.
    xml.replace("<xFant>Padaria Quorvel</xFant>", "<xFant>" + QByteArray(160, 'P') + "</xFant>");
    EXPECT_EQ(impressora->ImprimeXMLSAT(xml.constData(), 0x1), 0);
    const escpos::Document recibo = testsupport::decodeKnown(sent());
    // Characters from position 156 on: the last four P, then the name and the address.
    EXPECT_TRUE(terminaLinha(recibo, "PPPP"));
}

TEST_F(ReciboSATTest, ClosedConnectionPrintsNothing) {
    impressora->FechaConexaoImpressora();
    log.clear();
    // On a closed connection the call returns -4 and logs one FUNCAO line; a null XML also gives
    // -4.
    EXPECT_EQ(impressora->ImprimeXMLSAT(fixture("cfe_venda.xml").constData(), 0), -4);
    EXPECT_EQ(log.messages("FUNCAO").size(), 1u);
    EXPECT_EQ(impressora->ImprimeXMLSAT(nullptr, 0), -4);
}

TEST_F(ReciboSATTest, MalformedXmlPrintsTheLabels) {
    // Unclosed XML still prints the fixed labels and returns 0.
    EXPECT_EQ(impressora->ImprimeXMLSAT("<CFe><infCFe>", 0), 0);
    const escpos::Document recibo = testsupport::decodeKnown(sent());
    EXPECT_TRUE(terminaLinha(recibo, "CPF/CNPJ do Consumidor: "));
    EXPECT_EQ(log.messages("FUNCAO").back(), "ImprimeXMLSAT. RETORNO:0");
}

TEST_F(ReciboSAT56ColunasTest, SeparatorsItemsAndTotalsTakeTheCondensedWidth) {
    const escpos::Document recibo = imprime("cfe_venda.xml", 0);
    // Separators are exactly 56 dashes on this model.
    EXPECT_NE(recibo.text().find(std::string(56, '-')), std::string::npos);
    EXPECT_EQ(recibo.text().find(std::string(57, '-')), std::string::npos);
    EXPECT_TRUE(terminaLinha(recibo, "#| COD | DESC | QTD | UN |VL UN R$|(VL TR R$)|VL ITEM R$"));
    const std::vector<std::string> linhas = emLinhas(desde(recibo, "1 7891000100103"), 56);
    // The item total ends at column 56: 51 + 5.
    EXPECT_EQ(linhas[0].substr(51), "19.90");
    EXPECT_EQ(caracteres(desde(recibo, "TOTAL R$")), 56);
    EXPECT_EQ(caracteres(desde(recibo, "Dinheiro")), 56);
    // The tax line keeps 64 columns on every model.
    EXPECT_EQ(caracteres(desde(recibo, "Valor aproximando")), 64 + 31);
}

TEST_F(ReciboSATGH500Test, SeparatorsTakeTheNormalWidth) {
    const escpos::Document recibo = imprime("cfe_venda.xml", 0);
    // Separators are exactly 48 dashes on this model.
    EXPECT_NE(recibo.text().find(std::string(48, '-')), std::string::npos);
    EXPECT_EQ(recibo.text().find(std::string(49, '-')), std::string::npos);
    EXPECT_EQ(impressora->condensedColumns(), 0);
}
