/*
 * Exercises receipt building blocks against a fake printer: the page-mode header, the access-key
 * block and the separator line. It then prints a whole SAT receipt on a label model. The bytes are
 * either decoded back into a document or matched in hex. The label fixture only switches the model
 * to W17, which drops separators and padding.
 */
#include "fixtures.h"
#include "printer/core/tcp_fixture.h"
#include "printer/receipts/blocos_recibo.h"
#include "printer/receipts/documento_xml.h"
#include "recibo_impresso.h"
#include "support/decode_known.h"

using printertest::hexBytes;
using receiptstest::s;

namespace {

class BlocosReciboTest : public TcpFixture {
protected:
    // Lets a derived fixture choose another fake printer model; the default, Z3, matches the TCP
    // fixture.
    explicit BlocosReciboTest(const std::string& modelo = "Z3") : TcpFixture(modelo) {}
};

class BlocosReciboEtiquetaTest : public BlocosReciboTest {
protected:
    BlocosReciboEtiquetaTest() : BlocosReciboTest("W17") {}
};

} // namespace

TEST_F(BlocosReciboTest, PageHeaderSendsTheLogoAndTheTextAsOnePage) {
    // Selector 1 adds a horizontal position of 0x23 before the logo. The first area is E100 = 225
    // wide and 0001 = 256 high, and the text goes out as Latin-1, with € as 3F.
    orn::DocumentoXML::cabecalhoModoPagina(s("Açaí €"), 1, *impressora);
    EXPECT_EQ(sentHex(), "1B4C"
                         "1B57"
                         "00000000E1000001"
                         "18"
                         "1B5400"
                         "1B24"
                         "2300"
                         "1D284C0600304530300101"
                         "1B57"
                         "E1000A006E010001"
                         "1B2101"
                         "41E761ED203F"
                         "1B0C"
                         "1B53");
    // The NFC-e form leaves the logo at the left edge; an empty text still makes the page.
    orn::DocumentoXML::cabecalhoModoPagina(QString(), 2, *impressora);
    EXPECT_EQ(sentHex(), "1B4C1B5700000000E100000118"
                         "1B5400"
                         "1D284C0600304530300101"
                         "1B57E1000A006E010001"
                         "1B2101"
                         "1B0C1B53");
    // Nothing at the function level reaches the log, only the bytes sent.
    EXPECT_TRUE(log.messages("FUNCAO").empty());
}

TEST_F(BlocosReciboTest, AccessKeyBlockPrintsGroupsAndCodeSetCBarcode) {
    const QString chave = s("35241212345678000195599000123450003211234567");
    orn::imprimeBlocoChave(*impressora, chave, 9);
    // The barcode length byte 0x18 = 24 counts the two bytes of "{C" plus 22 pair bytes. Each pair
    // is sent as its value: 35 as 0x23, 24 as 0x18.
    const std::string bytes = sent();
    const escpos::Document bloco = testsupport::decodeKnown(bytes);
    const escpos::TextLine& grupos = receiptstest::linhaCom(bloco, "3524 ");
    // The 44 digits print as eleven groups of four, centred, bold and in font B.
    EXPECT_EQ(grupos.text, "3524 1212 3456 7800 0195 5990 0012 3450 0032 1123 4567");
    EXPECT_EQ(grupos.align, 1);
    EXPECT_TRUE(grupos.bold && grupos.fontB);
    // Height 50, width 2, text below, CODE-128 with 22 digit pairs after "{C".
    EXPECT_NE(bytes.find(hexBytes("1D6832 1D7702 1D4804 1D6B4918 7B43 23 18 0C 0C 22 38 4E 00 01 5F")),
              std::string::npos);
}

TEST_F(BlocosReciboTest, SeparatorFollowsTheSelector) {
    // On the Z3, selector 1 gives 64 dashes and selector 0 gives 48.
    EXPECT_EQ(orn::linhaSeparadora(*impressora, 1), QString(64, QLatin1Char('-')));
    EXPECT_EQ(orn::linhaSeparadora(*impressora, 0), QString(48, QLatin1Char('-')));
}

TEST_F(BlocosReciboEtiquetaTest, LabelPrintersHaveNoSeparatorAndNoPadding) {
    EXPECT_TRUE(orn::linhaSeparadora(*impressora, 1).isEmpty());
    EXPECT_TRUE(orn::linhaSeparadora(*impressora, 0).isEmpty());
    // On W17 the total, payment and change lines join label and value with no padding between
    // them.
    EXPECT_EQ(impressora->ImprimeXMLSAT(receiptstest::fixture("cfe_venda.xml").constData(), 0), 0);
    const escpos::Document recibo = testsupport::decodeKnown(sent());
    EXPECT_TRUE(receiptstest::terminaLinha(recibo, "TOTAL R$1249.90"));
    EXPECT_TRUE(receiptstest::terminaLinha(recibo, "Dinheiro1.234,50"));
    EXPECT_TRUE(receiptstest::terminaLinha(recibo, "Troco R$0.10"));
}
