/*
 * Tests the NFC-e receipt export on three printer models by printing XML fixtures through a TCP
 * fixture printer and decoding the bytes sent. The fixture subclasses only pick the model. imprime
 * passes the XML, the number 7 and the CSC, and recibo also asserts a 0 result and decodes.
 * linhasDeItens cuts the decoded item lines at the model's condensed width, because the decoder
 * does not wrap. QR content built by the export is rebuilt with sha1Maiusculo and compared, and
 * the log is searched to show the CSC never reaches it.
 */
#include "fixtures.h"
#include "printer/core/tcp_fixture.h"
#include "recibo_impresso.h"
#include "support/decode_known.h"

#include <QCryptographicHash>

using receiptstest::caracteres;
using receiptstest::desde;
using receiptstest::emLinhas;
using receiptstest::fixture;
using receiptstest::linhaCom;
using receiptstest::terminaLinha;

namespace {

// Passed to every print as the CSC; it goes into generated QR signatures but must stay out of the
// log.
const char* const kCSC = "QUORVEL0CSC0DE0TESTE0123456789AB";
const std::string kChave = "35241212345678000195650010000001231123456780";

// Rebuilds the signature the export appends to content it generates: SHA-1 of the parameters
// followed by the CSC, as uppercase hex.
std::string sha1Maiusculo(const std::string& texto) {
    return QCryptographicHash::hash(QByteArray::fromStdString(texto) + kCSC, QCryptographicHash::Sha1)
        .toHex()
        .toUpper()
        .toStdString();
}

// Rows of the item table: the decoded lines between the table header and the item count, cut
// at the printer's condensed width.
std::vector<std::string> linhasDeItens(const escpos::Document& recibo, int largura) {
    std::vector<std::string> linhas;
    bool naTabela = false;
    for (const escpos::TextLine& linha : recibo.lines) {
        if (linha.text.find("Qtde. total de itens") != std::string::npos)
            break;
        if (naTabela) {
            // One decoded line may hold several printed rows, so each is split at the given width.
            for (const std::string& parte : emLinhas(linha.text, largura))
                linhas.push_back(parte);
        }
        // The flag is set after the checks above, so the header line itself is left out; the loop
        // stops at the item-count line, which is not included either.
        naTabela = naTabela || linha.text.rfind("Codigo  Descricao", 0) == 0;
    }
    return linhas;
}

class ReciboNFCeTest : public TcpFixture {
protected:
    // Z3 by default; the subclasses only pass another model.
    explicit ReciboNFCeTest(const std::string& modelo = "Z3") : TcpFixture(modelo) {}

    int imprime(const QByteArray& xml, int flags = 0) {
        // The 7 comes back as the last field of QR content the export builds, as in "|2|1|7".
        return impressora->ImprimeXMLNFCe(xml.constData(), 7, kCSC, flags);
    }
    escpos::Document recibo(const char* nome, int flags = 0) {
        EXPECT_EQ(imprime(fixture(nome), flags), 0);
        return testsupport::decodeKnown(sent());
    }
};

class ReciboNFCe56ColunasTest : public ReciboNFCeTest {
protected:
    // A model whose condensed width is 56 columns, as the tests below show.
    ReciboNFCe56ColunasTest() : ReciboNFCeTest("RV-5520") {}
};

class ReciboNFCeZQTest : public ReciboNFCeTest {
protected:
    ReciboNFCeZQTest() : ReciboNFCeTest("ZQ") {}
};

} // namespace

TEST_F(ReciboNFCeTest, PrintsTheAuthorisedReceiptWithTheDocumentsOwnQrCode) {
    const escpos::Document nfce = recibo("nfce_autorizada.xml");

    // The issuer line has align value 1 and is bold.
    const escpos::TextLine& emitente = linhaCom(nfce, "CNPJ 12.345.678/0001-95 MERCEARIA QUORVEL LTDA");
    EXPECT_EQ(emitente.align, 1);
    EXPECT_TRUE(emitente.bold);
    EXPECT_TRUE(terminaLinha(nfce, "Rua das Acácias, 120  Jardim São João Campinas SP"));
    EXPECT_TRUE(terminaLinha(nfce, "Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica"));

    EXPECT_EQ(desde(nfce, "Codigo  Descricao"),
              "Codigo  Descricao                  Qtde  UN   Vl Unit   Vl Total");
    EXPECT_TRUE(linhaCom(nfce, "Codigo  Descricao").bold);
    EXPECT_EQ(linhasDeItens(nfce, 64),
              (std::vector<std::string>{"123     CAFE                       2,000 UN      3,50       7,00",
                                        "4501    PAO DE QUEIJO MINEIRO      0,350 KG     39,90      13,97",
                                        "88      CAFETEIRA                  1,000 UN  1.234,50   1.234,50"}));
    EXPECT_EQ(desde(nfce, "Qtde. total de itens"), "Qtde. total de itens" + std::string(43, ' ') + "3");
    // Amounts are padded to end at the row width: 14 characters of "Valor total R$", 42 spaces and
    // 8 of "1.255,47" make 64.
    EXPECT_EQ(desde(nfce, "Valor total R$"), "Valor total R$" + std::string(42, ' ') + "1.255,47");
    EXPECT_EQ(desde(nfce, "Acréscimos R$"), "Acréscimos R$" + std::string(46, ' ') + "2,00");
    EXPECT_EQ(desde(nfce, "Desconto R$"), "Desconto R$" + std::string(49, ' ') + "5,00");
    const escpos::TextLine& pagar = linhaCom(nfce, "Valor a Pagar R$:");
    EXPECT_EQ(pagar.text, "Valor a Pagar R$:" + std::string(39, ' ') + "1.252,47");
    EXPECT_TRUE(pagar.bold);
    // The payment lines are checked by length only: 64 characters, with accented letters counted
    // once.
    EXPECT_EQ(caracteres(desde(nfce, "FORMA DE PAGAMENTO")), 64);
    EXPECT_EQ(desde(nfce, "Dinheiro"), "Dinheiro" + std::string(51, ' ') + "50,00");
    EXPECT_EQ(caracteres(desde(nfce, "Cartão de Crédito")), 64);
    EXPECT_EQ(desde(nfce, "Outros"), "Outros" + std::string(54, ' ') + "3,00");
    EXPECT_EQ(desde(nfce, "Troco R$"), "Troco R$" + std::string(52, ' ') + "0,53");
    EXPECT_TRUE(linhaCom(nfce, "Consulte pela Chave de Acesso em").bold);
    EXPECT_TRUE(terminaLinha(nfce, "www.nfce.fazenda.sp.gov.br/consulta"));
    EXPECT_TRUE(terminaLinha(nfce, "3524 1212 3456 7800 0195 6500 1000 0001 2311 2345 6780 "));
    EXPECT_TRUE(terminaLinha(nfce, "Tributos Totais Incidentes(Lei Federal 12.741/2012): R$188.32"));
    EXPECT_TRUE(terminaLinha(nfce, "Pedido 4471 - entrega agendada"));
    EXPECT_EQ(nfce.text().find("HOMOLOGAÇÃO"), std::string::npos);
    EXPECT_EQ(nfce.cuts, 0);

    // The QR code on the left of one page, the consumer block on the right.
    ASSERT_EQ(nfce.pages.size(), 1u);
    const escpos::PageBlock& pagina = nfce.pages[0];
    EXPECT_TRUE(pagina.printed);
    ASSERT_EQ(pagina.qrCodes.size(), 1u);
    const std::string proprio = "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=" + kChave +
                                "|2|1|1|0A1B2C3D4E5F60718293A4B5C6D7E8F901234567";
    // The XML's own QR content is printed unchanged, with module size 4 and level M.
    EXPECT_EQ(pagina.qrCodes[0].data, proprio);
    EXPECT_EQ(pagina.qrCodes[0].moduleSize, 4);
    EXPECT_EQ(pagina.qrCodes[0].level, 'M');
    EXPECT_EQ(pagina.x, 225);
    // The height follows the content length. This content is 56 + 44 + 7 + 40 = 147 characters, so
    // the page is 256 + 147 = 403 high; the mask keeps only the low byte of the length.
    EXPECT_EQ(pagina.height, 256 + static_cast<int>(proprio.size() & 0xFF));
    EXPECT_EQ(pagina.positions,
              (std::vector<std::pair<char, int>>{{'x', 0}, {'y', 15}, {'x', 0}, {'y', 50}}));
    std::vector<std::string> bloco;
    for (const escpos::TextLine& linha : pagina.lines) {
        // The line feed that ends the QR command leaves an empty line.
        if (!linha.text.empty())
            bloco.push_back(linha.text);
    }
    EXPECT_EQ(bloco, (std::vector<std::string>{"CONSUMIDOR - CPF: 123.456.789-09",
                                               " - Joana Ribeiro - Avenida Brasil 500  Centro Campinas SP",
                                               "NFC-e No 123 Série 001", "10/12/2024 15:30:45",
                                               "Protocolo de aut.: 135 2400001234 56",
                                               "Data de aut.: 10/12/2024 15:30:47"}));

    const std::vector<std::string> funcoes = log.messages("FUNCAO");
    // The first log line holds the whole XML and the 7, but no CSC.
    EXPECT_EQ(funcoes.front(),
              "ImprimeXMLNFCe. PARAMETROS:" + fixture("nfce_autorizada.xml").toStdString() + ",7");
    EXPECT_EQ(funcoes.back(), "ImprimeXMLNFCe. RETORNO:0");
    // The copy flag is clear after a normal print.
    EXPECT_FALSE(impressora->copyFlag());
}

TEST_F(ReciboNFCeTest, WithoutQrCodeTheContentIsSignedWithTheCscThatNeverReachesTheLog) {
    const escpos::Document nfce = recibo("nfce_sem_qrcode.xml");
    // Generated content is the key, "|2|1|" and 7, signed with the CSC; it uses the production
    // address, unlike the fixture that carries its own content.
    const std::string parametros = kChave + "|2|1|7";
    ASSERT_EQ(nfce.pages.size(), 1u);
    ASSERT_EQ(nfce.pages[0].qrCodes.size(), 1u);
    EXPECT_EQ(nfce.pages[0].qrCodes[0].data,
              "https://www.nfce.fazenda.sp.gov.br/qrcode?p=" + parametros + "|" + sha1Maiusculo(parametros));
    EXPECT_TRUE(terminaLinha(nfce, "https://www.nfce.fazenda.sp.gov.br/consulta"));
    // Index 0 of the page is the empty line left after the QR command.
    EXPECT_EQ(nfce.pages[0].lines.at(1).text, "CONSUMIDOR NÃO IDENTIFICADO");
    // No additions or discount: only the amount to pay; no change line.
    EXPECT_EQ(nfce.text().find("Valor total R$"), std::string::npos);
    EXPECT_EQ(nfce.text().find("Desconto R$"), std::string::npos);
    EXPECT_EQ(nfce.text().find("Troco R$"), std::string::npos);
    EXPECT_NE(nfce.text().find("Valor a Pagar R$:"), std::string::npos);

    // The raw log is searched for the CSC both as text and as hex.
    const std::string registro = log.rawLog();
    EXPECT_NE(registro.find("ImprimeXMLNFCe. RETORNO:0"), std::string::npos);
    EXPECT_EQ(registro.find(kCSC), std::string::npos);
    EXPECT_EQ(registro.find(printertest::toHex(kCSC)), std::string::npos);
}

TEST_F(ReciboNFCeTest, ContingencyPrintsTwoCopiesWithACutBetween) {
    // The comma operator prints, discards the result and keeps the bytes that were sent.
    const std::string bytes = (imprime(fixture("nfce_contingencia.xml")), sent());
    const escpos::Document nfce = testsupport::decodeKnown(bytes);
    EXPECT_EQ(nfce.cuts, 1);
    const std::size_t consumidor = bytes.find(" Via consumidor\n");
    // The explicit count of 3 is needed because the cut sequence holds a null byte that would end
    // a plain C string.
    const std::size_t corte = bytes.find("\x1D\x56\x00", 0, 3);
    const std::size_t estabelecimento = bytes.find(" Via estabelecimento");
    ASSERT_NE(consumidor, std::string::npos);
    ASSERT_NE(estabelecimento, std::string::npos);
    // Consumer copy first, then the cut, then the establishment copy.
    EXPECT_LT(consumidor, corte);
    EXPECT_LT(corte, estabelecimento);
    EXPECT_EQ(nfce.text().find("Protocolo de aut."), std::string::npos);
    ASSERT_EQ(nfce.pages.size(), 2u);
    // The reversed caption is preceded by at least 11 further spaces.
    EXPECT_NE(linhaCom(nfce, " EMITIDA EM CONTINGÊNCIA ").text.find(std::string(11, ' ') + " EMITIDA"),
              std::string::npos);
    EXPECT_TRUE(linhaCom(nfce, " EMITIDA EM CONTINGÊNCIA ").reverse);
    EXPECT_NE(nfce.text().find("      Pendente de autorização    "), std::string::npos);

    // Both copies carry the contingency form of the QR content.
    const std::string digest = printertest::toHex("q1w2e3r4t5y6u7i8o9p0a1s2d3f=");
    // Expected contingency content: the key, "|2|2|10|", the total with a dot, the digest value as
    // lowercase hex, then 7; each copy signs it with the CSC.
    std::string esperado = "35241212345678000195650010000001239123456786|2|2|10|1252.47|";
    for (char& c : std::string(digest))
        esperado += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    esperado += "|7";
    for (const escpos::PageBlock& pagina : nfce.pages) {
        ASSERT_EQ(pagina.qrCodes.size(), 1u);
        EXPECT_EQ(pagina.qrCodes[0].data, "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=" +
                                              esperado + "|" + sha1Maiusculo(esperado));
    }
    // The copy state is clear again after both copies are printed.
    EXPECT_FALSE(impressora->copyFlag());
}

TEST_F(ReciboNFCeTest, OneCopyPerCallAlternatesTheCaption) {
    const QByteArray xml = fixture("nfce_contingencia.xml");
    // With 0x200 each call prints one copy: the consumer copy first, the establishment copy on the
    // next call. The export therefore keeps state between calls, and neither call cuts.
    EXPECT_EQ(imprime(xml, 0x200), 0);
    const std::string primeira = sent();
    EXPECT_EQ(imprime(xml, 0x200), 0);
    const std::string segunda = sent();
    EXPECT_NE(primeira.find(" Via consumidor\n"), std::string::npos);
    EXPECT_EQ(primeira.find(" Via estabelecimento"), std::string::npos);
    EXPECT_NE(segunda.find(" Via estabelecimento"), std::string::npos);
    EXPECT_EQ(testsupport::decodeKnown(primeira).cuts + testsupport::decodeKnown(segunda).cuts, 0);
}

// Every refusal comes before anything is printed and leaves no result line.
TEST_F(ReciboNFCeTest, RefusalsInTheirOrder) {
    const QByteArray valida = fixture("nfce_autorizada.xml");
    QByteArray semVersao = valida;
    semVersao.replace(" versao=\"4.00\"", "");
    QByteArray versaoCurta = valida;
    versaoCurta.replace("versao=\"4.00\"", "versao=\"4.0\"");
    auto comTipo = [&](const char* tipo) {
        QByteArray xml = valida;
        return xml.replace("<tpEmis>1</tpEmis>", tipo);
    };
    // No QR code holds this much: its length would also wrap the page height.
    QByteArray qrLongo = valida;
    qrLongo.replace("|2|1|1|", "|2|1|1|" + QByteArray(7100, '7') + "|");
    struct Caso {
        const char* descricao;
        QByteArray xml;
        int flags;
        int esperado;
    };
    // Each case changes one thing in a valid document. Flags outside 0..0xFFFF give -104, a
    // missing version or non-XML gives -102, and a version other than "4.00" gives -101. A
    // rejected emission type or a state without a consultation address gives -103, and oversized
    // QR content gives -51.
    const Caso casos[] = {
        {"flags above 16 bits", valida, 0x10000, -104},
        {"negative flags", valida, -1, -104},
        {"no version", semVersao, 0, -102},
        {"not XML", QByteArrayLiteral("nada"), 0, -102},
        {"version 3.10", fixture("nfce_versao_310.xml"), 0, -101},
        {"version 4.0", versaoCurta, 0, -101},
        {"emission type 0", comTipo("<tpEmis>0</tpEmis>"), 0, -103},
        {"emission type empty", comTipo("<tpEmis/>"), 0, -103},
        {"emission type a letter", comTipo("<tpEmis>N</tpEmis>"), 0, -103},
        {"state without consultation address", fixture("nfce_sem_endereco_uf.xml"), 0, -103},
        {"QR content longer than a QR code holds", qrLongo, 0, -51},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        // The spacing is set for each case, so the refusal must still reset it to 0; the log is
        // cleared so only this case's lines are searched for a result line.
        impressora->EspacamentoEntreLinhas(30);
        log.clear();
        EXPECT_EQ(imprime(caso.xml, caso.flags), caso.esperado);
        EXPECT_EQ(sent(), "");
        EXPECT_EQ(impressora->lineSpacing(), 0);
        for (const std::string& linha : log.messages("FUNCAO"))
            EXPECT_EQ(linha.find("ImprimeXMLNFCe. RETORNO"), std::string::npos);
    }
    impressora->FechaConexaoImpressora();
    // With the connection closed, -4 is returned rather than the flags refusal.
    EXPECT_EQ(imprime(valida, 0x10000), -4);
}

TEST_F(ReciboNFCeTest, FlagsAddBannerSeparatorsIssuerRegistrationAndLeaveOutItems) {
    // The items are left out while the item count stays. The receipt also gets a homologation
    // banner, 48-dash separators and a logo page carrying the issuer's IE.
    const escpos::Document nfce = recibo("nfce_autorizada.xml", 0x1 | 0x10 | 0x40 | 0x80 | 0x8);
    EXPECT_EQ(nfce.text().find("Codigo  Descricao"), std::string::npos);
    EXPECT_EQ(nfce.text().find("CAFETEIRA"), std::string::npos);
    EXPECT_NE(nfce.text().find("Qtde. total de itens"), std::string::npos);
    EXPECT_TRUE(linhaCom(nfce, "EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO").bold);
    EXPECT_TRUE(terminaLinha(nfce, "SEM VALOR FISCAL"));
    EXPECT_NE(nfce.text().find(std::string(48, '-')), std::string::npos);
    // The logo page holds the issuer text; the title is printed again below it.
    ASSERT_EQ(nfce.pages.size(), 2u);
    EXPECT_TRUE(nfce.pages[0].positions.empty());
    EXPECT_EQ(nfce.pages[0].lines[0].text, "CNPJ 12.345.678/0001-95 IE 111222333444 MERCEARIA QUORVEL LTDA");
    EXPECT_TRUE(terminaLinha(nfce, "Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica"));
}

TEST_F(ReciboNFCe56ColunasTest, ItemLinesEndInColumn56AndTheQrIsPrintedInStandardMode) {
    const escpos::Document nfce = recibo("nfce_autorizada.xml");
    EXPECT_EQ(desde(nfce, "Codigo  Descricao"), "Codigo  Descricao             Qtde UN  Vl Unit  Vl Total");
    // At 56 columns quantities show four decimals. A description too long for its column takes a
    // row of its own, and its numbers follow on the next row, aligned with the other rows.
    EXPECT_EQ(linhasDeItens(nfce, 56),
              (std::vector<std::string>{"123     CAFE                2,0000 UN     3,50      7,00",
                                        "4501    PAO DE QUEIJO MINEIRO",
                                        "                            0,3500 KG    39,90     13,97",
                                        "88      CAFETEIRA           1,0000 UN 1.234,50  1.234,50"}));
    EXPECT_EQ(caracteres(desde(nfce, "Valor a Pagar R$:")), 56);
    // There are no page blocks here: the QR is printed in standard mode with level L and the
    // model3 dialect.
    EXPECT_TRUE(nfce.pages.empty());
    ASSERT_EQ(nfce.qrCodes.size(), 1u);
    EXPECT_EQ(nfce.qrCodes[0].level, 'L');
    EXPECT_EQ(nfce.qrCodes[0].dialect, "model3");
    // The NFC-e number and the date share one line on this model.
    EXPECT_TRUE(terminaLinha(nfce, "NFC-e No 123 Série 001 10/12/2024 15:30:45"));
}

TEST_F(ReciboNFCeZQTest, PagePositionFollowsTheQrLength) {
    const escpos::Document nfce = recibo("nfce_autorizada.xml");
    ASSERT_EQ(nfce.pages.size(), 1u);
    const int tamanho = static_cast<int>(nfce.pages[0].qrCodes.at(0).data.size());
    // The ZQ moves to y = ((length - 25) & 0xFF) + 256; a 147-character content would give 122 +
    // 256 = 378.
    EXPECT_EQ(nfce.pages[0].positions.at(1), (std::pair<char, int>{'y', ((tamanho - 25) & 0xFF) + 256}));
}
