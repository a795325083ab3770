/*
 * Tests the SAT sale reader by running parseAll over fixtures or small inline XML and checking the
 * values it exposes. The cases cover consumer masking, item and payment lists, fallback payment
 * descriptions, single parse steps and the fixed-width item line. The helpers lido and
 * comDestinatario keep each case to one expression: the first returns a fully read document, the
 * second a minimal document that differs only in its consumer block.
 */
#include "printer/receipts/cfe_sat.h"

#include "fixtures.h"

#include <gtest/gtest.h>

using orn::CFeSAT;
using orn::ItemSAT;
using receiptstest::fixture;
using receiptstest::s;

namespace {

// Runs every parse step before handing the document back, so tests can read fields without calling
// parse themselves.
CFeSAT lido(const QByteArray& xml) {
    CFeSAT documento(xml);
    documento.parseAll();
    return documento;
}

// Puts the given dest body inside the smallest CFe/infCFe skeleton, so only the consumer part
// changes between cases.
QByteArray comDestinatario(const char* dest) {
    return QByteArrayLiteral("<CFe><infCFe Id=\"CFe1\"><dest>") + dest +
           QByteArrayLiteral("</dest></infCFe></CFe>");
}

} // namespace

TEST(CFeSATTest, ReadsSaleWithConsumerItemsAndPayments) {
    const CFeSAT cfe = lido(fixture("cfe_venda.xml"));
    EXPECT_EQ(cfe.xFant(), s("Padaria Quorvel"));
    EXPECT_EQ(cfe.xNome(), s("PADARIA E CONFEITARIA QUORVEL LTDA"));
    EXPECT_EQ(cfe.endereco(), s("Rua das Acácias 120 Jardim São João Campinas SP"));
    EXPECT_EQ(cfe.cnpjEmitente(), s("12345678000195"));
    EXPECT_EQ(cfe.IE(), s("111222333444"));
    EXPECT_EQ(cfe.IM(), s("98765"));
    EXPECT_EQ(cfe.cnpjSoftwareHouse(), s("11222333000181"));
    EXPECT_EQ(cfe.nserieSAT(), s("900012345"));
    EXPECT_EQ(cfe.dataHora(), s("20241210153045"));
    EXPECT_EQ(cfe.nCFe(), s("000321"));
    EXPECT_EQ(cfe.chave(), s("35241212345678000195599000123450003211234567"));
    EXPECT_EQ(cfe.cpfCnpjConsumidor(), s("123.456.789-09"));
    EXPECT_EQ(cfe.nomeConsumidor(), s("Maria da Conceição"));
    EXPECT_EQ(cfe.vCFe(), s("1249.90"));
    EXPECT_EQ(cfe.vDescSubtot(), s("0.50"));
    EXPECT_EQ(cfe.vTroco(), s("0.10"));
    EXPECT_EQ(cfe.xCampo(), s("Lei 12.741"));
    EXPECT_EQ(cfe.xTexto(), s("Tributos aproximados conforme IBPT"));
    EXPECT_EQ(cfe.infCpl(), s("Obrigado pela preferência! Volte sempre."));
    EXPECT_EQ(cfe.vCFeLei12741(), s("187.48"));
    EXPECT_EQ(cfe.assinaturaQRCODE().size(), 344);

    const QList<ItemSAT> itens = cfe.itens();
    ASSERT_EQ(itens.size(), 3);
    EXPECT_EQ(itens[0].nItem(), s("1"));
    EXPECT_EQ(itens[0].cProd(), s("7891000100103"));
    EXPECT_EQ(itens[0].qCom(), s("1.2500"));
    EXPECT_EQ(itens[0].uCom(), s("KG"));
    EXPECT_EQ(itens[0].vUnCom(), s("15.92"));
    EXPECT_EQ(itens[0].vProd(), s("19.90"));
    EXPECT_EQ(itens[0].vItem12741(), s("2.98"));
    EXPECT_EQ(itens[2].xProd(), s("CESTA DE CAFÉ DA MANHÃ"));

    // Code 07 is not in the method table: it prints "Outros", not the method before it.
    const QList<orn::Pagamento> pagamentos = cfe.pagamentos();
    ASSERT_EQ(pagamentos.size(), 3);
    EXPECT_EQ(pagamentos[0].descricao(), s("Dinheiro"));
    // Payment values are doubles converted from the vMP text, so 1234.5 is compared numerically
    // rather than as text.
    EXPECT_DOUBLE_EQ(pagamentos[0].valor(), 1234.5);
    EXPECT_EQ(pagamentos[1].descricao(), s("Cartão de Crédito"));
    EXPECT_EQ(pagamentos[2].descricao(), s("Outros"));
    EXPECT_DOUBLE_EQ(pagamentos[2].valor(), 5.5);
}

// A sale with no consumer leaves the consumer fields and xTexto empty instead of failing, and the
// single payment is still read.
TEST(CFeSATTest, SaleWithoutConsumerLeavesConsumerEmpty) {
    const CFeSAT cfe = lido(fixture("cfe_venda_sem_consumidor.xml"));
    EXPECT_TRUE(cfe.cpfCnpjConsumidor().isEmpty());
    EXPECT_TRUE(cfe.nomeConsumidor().isEmpty());
    EXPECT_TRUE(cfe.xTexto().isEmpty());
    ASSERT_EQ(cfe.pagamentos().size(), 1);
    EXPECT_DOUBLE_EQ(cfe.pagamentos()[0].valor(), 1250.0);
}

TEST(CFeSATTest, ConsumerIdentificationIsPunctuatedAtFixedPositions) {
    // When both CPF and CNPJ are present, the CPF is the one shown, with the 3.3.3-2 mask.
    EXPECT_EQ(lido(comDestinatario("<CPF>12345678909</CPF><CNPJ>98765432000110</CNPJ>")).cpfCnpjConsumidor(),
              s("123.456.789-09"));
    // A CNPJ alone gets the 2.3.3/4-2 mask.
    EXPECT_EQ(lido(comDestinatario("<CNPJ>98765432000110</CNPJ>")).cpfCnpjConsumidor(),
              s("98.765.432/0001-10"));
    // The mask characters sit at fixed positions whatever the length, so the CPF "123" becomes
    // "123.   .   -" with blanks where digits are missing.
    EXPECT_EQ(lido(comDestinatario("<CPF>123</CPF>")).cpfCnpjConsumidor(), s("123.   .   -"));
}

TEST(CFeSATTest, OddValuesReadAsTheRulesSay) {
    const CFeSAT cfe = lido(QByteArrayLiteral(
        "<CFe><infCFe><ide><dEmi>20241210</dEmi></ide><det nItem=\"9\"><prod><xProd>A</xProd></prod></det>"
        "<det nItem=\"2\"><prod><xProd>B</xProd></prod></det>"
        "<pgto><MP><cMP>4</cMP><vMP>abc</vMP></MP><MP><cMP>x</cMP><vMP>2.5</vMP></MP></pgto></infCFe></"
        "CFe>"));
    // There is no Id attribute, so the key is empty. With only dEmi present, dataHora holds just
    // the eight date digits.
    EXPECT_TRUE(cfe.chave().isEmpty());
    EXPECT_EQ(cfe.dataHora(), s("20241210"));
    ASSERT_EQ(cfe.itens().size(), 2);
    // Items keep document order rather than nItem order, so nItem 9 comes first. An item with no
    // tax element reads vItem12741 as empty.
    EXPECT_EQ(cfe.itens()[0].xProd(), s("A"));
    EXPECT_TRUE(cfe.itens()[0].vItem12741().isEmpty());
    ASSERT_EQ(cfe.pagamentos().size(), 2);
    // Code "4" without a leading zero still gives Cartão de Débito. The unparseable value "abc"
    // reads as 0.0, and the non-numeric code "x" falls back to "Outros".
    EXPECT_EQ(cfe.pagamentos()[0].descricao(), s("Cartão de Débito"));
    EXPECT_DOUBLE_EQ(cfe.pagamentos()[0].valor(), 0.0);
    EXPECT_EQ(cfe.pagamentos()[1].descricao(), s("Outros"));
}

TEST(CFeSATTest, StepsOutsideTheListDoNothing) {
    CFeSAT cfe(fixture("cfe_venda.xml"));
    // Steps 28 and -1 are outside the list, so parse returns false and reads nothing. xFant
    // therefore stays empty until step 0 runs.
    EXPECT_FALSE(cfe.parse(28));
    EXPECT_FALSE(cfe.parse(-1));
    EXPECT_TRUE(cfe.xFant().isEmpty());
    EXPECT_TRUE(cfe.parse(0));
    EXPECT_EQ(cfe.xFant(), s("Padaria Quorvel"));
}

TEST(CFeSATTest, ItemLinesFillWholeRowsWithTheTotalAtTheEnd) {
    ItemSAT item;
    item.setNItem(s("1"));
    item.setCProd(s("22"));
    item.setQCom(s("1.000"));
    item.setUCom(s("UN"));
    item.setVUnCom(s("5.00"));
    item.setVProd(s("5.00"));
    // "1 22 <x> 1.000 UN X 5.00" is 21 characters plus the description, the total 4 more.
    item.setXProd(QString(64 - 25, QLatin1Char('A')));
    // The last argument is the row width. 21 characters of text plus 39 description characters,
    // plus 4 for the total, fill exactly 64, so the result stays on one row ending in the total.
    const QString umaLinha = CFeSAT::linhaItem(item, 48, 64);
    EXPECT_EQ(umaLinha.size(), 64);
    EXPECT_TRUE(umaLinha.endsWith(s("5.00")));

    item.setXProd(QString(64 - 24, QLatin1Char('A')));
    // One more description character leaves no room for the total. It moves to a second 64-wide
    // row, right-aligned, giving 128 characters.
    const QString duasLinhas = CFeSAT::linhaItem(item, 48, 64);
    EXPECT_EQ(duasLinhas.size(), 128);
    EXPECT_TRUE(duasLinhas.endsWith(s("     5.00")));

    item.setXProd(s("CAFE"));
    // At width 56 the text is padded to 56 - 4 = 52, so the total ends at the last column.
    EXPECT_EQ(CFeSAT::linhaItem(item, 42, 56), s("1 22 CAFE 1.000 UN X 5.00").leftJustified(52) + s("5.00"));
    // Negative widths skip all padding, so the total is appended directly after the text.
    EXPECT_EQ(CFeSAT::linhaItem(item, -1, -1), s("1 22 CAFE 1.000 UN X 5.005.00"));
}
