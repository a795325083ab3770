/*
 * Checks the receipt layouts of CustomPrinter and CupomPrinter against recorded hex files and
 * against the decoded text, columns, QR codes and cuts of their output. Each test loads an XML
 * fixture and often edits its text to add or remove one element. It runs the printer, then reads
 * the bytes back through the escpos decoder using the helpers below. Golden files are compared
 * byte for byte, or rewritten when QUORVEL_WRITE_GOLDEN is set. Each main layout is also rendered
 * to a PNG for a person to look at.
 */
#include "core/receipts/cupom_printer.h"
#include "core/receipts/custom_printer.h"
#include "core/receipts/danfe_parser.h"
#include "core/receipts/receipt_encoder.h"
#include "core/receipts/receipt_error.h"
#include "core/text/xml_parser_service.h"
#include "fixtures.h"
#include "receipt_image.h"
#include "support/decode_known.h"
#include "support/fixed_clock.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

#include <string>
#include <vector>

namespace {

using testsupport::danfeFixture;
using testsupport::hexBytes;

// Takes the parse result's value unchecked, so each fixture and each edit of it must still parse;
// the failures expected below then come from the printers.
danfe::Danfe readDanfe(const QString& xml) {
    return danfe::DanfeParser::_parseDanfe(xml).value();
}

// Builds the plain-shape JSON tree that CupomPrinter reads, taking the parser's value member.
Json cupomTree(const QString& xml) {
    return XmlParserService::toTree(xml, XmlParserService::Shape::Plain).value;
}

// The QByteArray is copied into a std::string by explicit length, so bytes after an embedded zero
// byte are kept.
escpos::Document decoded(const QByteArray& bytes) {
    return testsupport::decodeKnown(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

using Columns = std::vector<std::pair<int, std::string>>;

// The texts of a line with the positions (in dots) that ESC $ gave them.
Columns columns(const escpos::TextLine& line) {
    Columns placed;
    for (const escpos::PlacedText& piece : line.placed)
        placed.emplace_back(piece.x, piece.text);
    return placed;
}

// One string per decoded line, made of the line's pieces joined with nothing between them. This is
// why the item table's header row reads "DESCRICAOQTDVLUNDESCVLTOT".
std::vector<std::string> lines(const QByteArray& bytes) {
    std::vector<std::string> texts;
    for (const escpos::TextLine& line : decoded(bytes).lines)
        texts.push_back(line.text);
    return texts;
}

// Compares with the hex file of tests/core/receipts/data; QUORVEL_WRITE_GOLDEN=1 rewrites it instead.
void expectGolden(const QByteArray& bytes, const QString& name) {
    // The data directory comes from the QUORVEL_DANFE_DATA macro, and the name gets a .hex suffix.
    QFile file(QStringLiteral(QUORVEL_DANFE_DATA "/") + name + QStringLiteral(".hex"));
    // In write mode the bytes are recorded and the helper returns without comparing, so that run
    // passes whatever the layout prints.
    if (qEnvironmentVariableIsSet("QUORVEL_WRITE_GOLDEN")) {
        // A failed ASSERT here returns only from this helper; the calling test goes on with its
        // other checks.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Writes 32 bytes per line as spaced upper-case hex; a 100-byte receipt gives lines of 32,
        // 32, 32 and 4 bytes.
        for (int at = 0; at < bytes.size(); at += 32)
            file.write(bytes.mid(at, 32).toHex(' ').toUpper() + '\n');
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    // Spaces and newlines are stripped, so the file's line layout does not matter. Both sides are
    // compared as hex text so that a mismatch prints readably.
    EXPECT_EQ(bytes.toHex(), QByteArray::fromHex(file.readAll().replace(' ', "").replace('\n', "")).toHex());
}

class ReceiptLayoutTest : public ::testing::Test {
protected:
    // Fixes the clock the tests run under; the expected "Data:" lines show this same moment, while
    // the QR text carries its own timestamp.
    testsupport::FixedClock m_clock{QDateTime(QDate(2024, 6, 5), QTime(15, 4, 5))};
};

// Full check of the SAT receipt: golden bytes, every decoded line, the item columns, the QR text's
// start, one cut and the fixed bytes at both ends.
TEST_F(ReceiptLayoutTest, CfeReceiptIsByteExact) {
    const QByteArray bytes = CustomPrinter().bufferDanfe(readDanfe(danfeFixture(QStringLiteral("cfe.xml"))));
    expectGolden(bytes, QStringLiteral("cfe_receipt"));
    testsupport::saveReceiptImage(testsupport::renderReceipt(bytes), QStringLiteral("receipt_cfe"));
    // Item names wrap in eleven-character pieces, as "BOLO DE CHO", "COLATE CASE", "IRO GRANDE".
    // The quantity column wraps too: 1.25 prints as "1.2" with "5" on the next line. The list ends
    // in five empty lines.
    const std::vector<std::string> expected = {"PADARIA DO JOÃO",
                                               "08238299000129",
                                               "RUA DAS FLORES, 100",
                                               std::string(48, '-'),
                                               "Nota Fiscal Eletronica - SAT ",
                                               "CPF do consumidor: 12345678909",
                                               "Nota: 000123",
                                               "Data: 05/06/2024 15:04:05",
                                               std::string(48, '-'),
                                               "DESCRICAOQTDVLUNDESCVLTOT",
                                               "PAO FRANCES1.2R$ 12,00R$ 1,00R$ 14,00",
                                               "5",
                                               "BOLO DE CHO2R$ 1.234,50R$ 00,0R$ 2.469,00",
                                               "COLATE CASE0",
                                               "IRO GRANDE",
                                               "CAFÉ1R$ 5,00R$ 0,00R$ 5,00",
                                               std::string(48, '-'),
                                               "QTD DE ITENS3",
                                               "SUBTOTALR$ 2.489,00",
                                               "DESCONTOR$ 1,50",
                                               "TROCOR$ 5,00",
                                               "TOTALR$ 2.486,50",
                                               std::string(48, '-'),
                                               "FORMAS DE PAGAMENTOVALOR PAGO",
                                               "DinheiroR$ 100,00",
                                               "PIXR$ 2.391,50",
                                               std::string(48, '-'),
                                               "CHAVE DE ACESSO DA NOTA FISCAL",
                                               "3524 0608 2382 9900 0129 5990 0012 3450 0000 1234 5678",
                                               "",
                                               "",
                                               "",
                                               "",
                                               ""};
    EXPECT_EQ(lines(bytes), expected);
    const escpos::Document document = decoded(bytes);
    // The item table's columns stand where their absolute positions put them.
    EXPECT_EQ(columns(document.lines.at(9)),
              (Columns{{0, "DESCRICAO"}, {147, "QTD"}, {282, "VLUN"}, {357, "DESC"}, {510, "VLTOT"}}));
    // Price values start left of their headers: "R$ 12,00" sits at 234 under "VLUN" at 282, while
    // the quantity starts at its header's own 147.
    EXPECT_EQ(
        columns(document.lines.at(10)),
        (Columns{{0, "PAO FRANCES"}, {147, "1.2"}, {234, "R$ 12,00"}, {339, "R$ 1,00"}, {474, "R$ 14,00"}}));
    ASSERT_EQ(document.qrCodes.size(), 1u);
    // The first 80 characters run from the 44-digit key through the fourth "|", covering date,
    // total and consumer CPF; whatever follows is left unchecked.
    EXPECT_EQ(document.qrCodes[0].data.substr(0, 80),
              "35240608238299000129599000123450000012345678|20240605143015|2486.50|12345678909|");
    EXPECT_EQ(document.cuts, 1);
    // The exact opening and closing bytes; this closing sequence differs in one byte from the one
    // the non-fiscal receipt ends with.
    EXPECT_TRUE(bytes.startsWith(hexBytes("1C2E 1B6131")));
    EXPECT_TRUE(bytes.endsWith(hexBytes("1C2E 1B6130 0A0A0A0A0A 1D5630 1B40")));
}

// The NFC-e check samples lines by index instead of listing them all, then checks the whole QR
// URL, its module size and its level.
TEST_F(ReceiptLayoutTest, NfceReceiptIsByteExact) {
    const QByteArray bytes = CustomPrinter().bufferDanfe(readDanfe(danfeFixture(QStringLiteral("nfce.xml"))));
    expectGolden(bytes, QStringLiteral("nfce_receipt"));
    testsupport::saveReceiptImage(testsupport::renderReceipt(bytes), QStringLiteral("receipt_nfce"));
    const std::vector<std::string> texts = lines(bytes);
    // Guards the indexing below, which reaches index 28.
    ASSERT_GE(texts.size(), 30u);
    EXPECT_EQ(texts[0], "MERCADO BOA VISTA LTDA"); // no trade name: the company name
    EXPECT_EQ(texts[2], "AV. AFONSO PENA, 1500");
    EXPECT_EQ(texts[4], "Nota Fiscal Eletronica - NFC-E ");
    EXPECT_EQ(texts[5], "CNPJ do consumidor: 44555666000177");
    EXPECT_EQ(texts[6], "Nota: 1234");
    // Three units at 25.90: the line's total is 77.70, not the unit price.
    EXPECT_EQ(texts[10], "ARROZ TIPO 3R$ 25,90R$ 00,0R$ 77,70");
    // Indexes 15 to 28 hold fourteen lines, from the item count to the first trailing empty line,
    // including an ACRESCIMO row the SAT receipt lacks.
    const std::vector<std::string> totals(texts.begin() + 15, texts.begin() + 29);
    EXPECT_EQ(totals, (std::vector<std::string>{
                          "QTD DE ITENS2", "SUBTOTALR$ 81,95", "DESCONTOR$ 0,25", "ACRESCIMOR$ 2,00",
                          "TROCOR$ 6,30", "TOTALR$ 83,70", std::string(48, '-'),
                          "FORMAS DE PAGAMENTOVALOR PAGO", "Cartao de CreditoR$ 50,00", "DinheiroR$ 40,00",
                          std::string(48, '-'), "CHAVE DE ACESSO DA NOTA FISCAL",
                          "3124 0611 2223 3300 0181 6500 1000 0012 3410 0001 2345", ""}));
    const escpos::Document document = decoded(bytes);
    ASSERT_EQ(document.qrCodes.size(), 1u);
    EXPECT_EQ(document.qrCodes[0].data, "https://nfce.fazenda.mg.gov.br/portalnfce/sistema/qrcode.xhtml?p="
                                        "31240611222333000181650010000012341000012345|2|2|1|3C5B0A7F");
    EXPECT_EQ(document.qrCodes[0].moduleSize, 4);
    EXPECT_EQ(document.qrCodes[0].level, 'L');
}

// CupomPrinter reads the JSON tree rather than a parsed DANFE. Its receipt has no access key or QR
// code and closes with a notice at width 2.
TEST_F(ReceiptLayoutTest, ReceiptWithoutFiscalValueIsByteExact) {
    const QByteArray bytes = CupomPrinter().bufferDanfe(cupomTree(danfeFixture(QStringLiteral("cupom.xml"))));
    expectGolden(bytes, QStringLiteral("cupom_receipt"));
    testsupport::saveReceiptImage(testsupport::renderReceipt(bytes), QStringLiteral("receipt_cupom"));
    const std::vector<std::string> expected = {"NOME DA SUA EMPRESA",
                                               "08238299000129",
                                               std::string(48, '-'),
                                               "RECIBO SEM VALOR FISCAL",
                                               "Nenhum CPF/CNPJ informado.",
                                               "Data: 05/06/2024 15:04:05",
                                               std::string(48, '-'),
                                               "DESCRICAOQTDVLUNDESCVLTOT",
                                               "CORTE DE CA1R$ 45,00R$ 5,00R$ 40,00",
                                               "BELO MASCUL",
                                               "INO",
                                               "SHAMPOO ANT2R$ 19,90R$ 0,00R$ 39,80",
                                               "ICASPA 300M",
                                               "L",
                                               std::string(48, '-'),
                                               "QTD DE ITENS2",
                                               "SUBTOTALR$ 84,80",
                                               "DESCONTOR$ 5,00",
                                               "TOTALR$ 79,80",
                                               std::string(48, '-'),
                                               "FORMAS DE PAGAMENTOVALOR PAGO",
                                               "DinheiroR$ 50,00",
                                               "PIXR$ 29,80",
                                               std::string(48, '-'),
                                               "SIMPLES CONFERENCIA",
                                               "SEM VALOR FISCAL",
                                               "",
                                               "",
                                               "",
                                               "",
                                               ""};
    EXPECT_EQ(lines(bytes), expected);
    // Index 24 is "SIMPLES CONFERENCIA".
    EXPECT_EQ(decoded(bytes).lines[24].width, 2);
    // Pins the exact bytes that come right before the notice text, with its newline included.
    EXPECT_TRUE(bytes.contains(hexBytes("1B240000 1B6131 1B4501 1D2110 1C2E") + "SIMPLES CONFERENCIA\n"));
    EXPECT_TRUE(bytes.endsWith(hexBytes("1C2E 1B6131 0A0A0A0A0A 1D5630 1B40")));
}

TEST_F(ReceiptLayoutTest, FiscalReceiptShowsOptionalRowsOnlyWhenTheDocumentHasThem) {
    const QString cfe = danfeFixture(QStringLiteral("cfe.xml"));
    const auto printed = [](const QString& xml) {
        return lines(CustomPrinter().bufferDanfe(readDanfe(xml)));
    };
    const auto has = [](const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    // Each check edits one element of the SAT fixture's text and looks for one printed line.
    // Removing the CPF prints the no-document line.
    EXPECT_TRUE(has(printed(QString(cfe).remove(QStringLiteral("<CPF>12345678909</CPF>"))),
                    "Nenhum CPF/CNPJ informado."));
    // The ACRESCIMO row follows the text of vOutro. "0.0" prints a row of R$ 0,00, while the
    // fixture's "0.00" prints none.
    EXPECT_TRUE(has(printed(QString(cfe).replace(QStringLiteral("<vOutro>0.00</vOutro>"),
                                                 QStringLiteral("<vOutro>0.0</vOutro>"))),
                    "ACRESCIMOR$ 0,00"));
    EXPECT_FALSE(has(printed(cfe), "ACRESCIMOR$ 0,00"));
    // Without vTroco no change row is printed.
    EXPECT_FALSE(has(printed(QString(cfe).remove(QStringLiteral("<vTroco>5.00</vTroco>"))), "TROCOR$ 5,00"));
    // With payment code 20 in place of 17 the payment's amount is still printed.
    EXPECT_TRUE(
        has(printed(QString(cfe).replace(QStringLiteral("<cMP>17</cMP>"), QStringLiteral("<cMP>20</cMP>"))),
            "R$ 2.391,50"));
    // An empty trade name falls back to the company name.
    EXPECT_TRUE(
        has(printed(QString(cfe).replace(QStringLiteral("<xFant>PADARIA DO JOÃO</xFant>"), QString())),
            "PADARIA PAO & CIA LTDA"));

    QString nfce = danfeFixture(QStringLiteral("nfce.xml"));
    nfce.remove(QRegularExpression(QStringLiteral("<infNFeSupl>.*</infNFeSupl>")));
    const QByteArray withoutSupplement = CustomPrinter().bufferDanfe(readDanfe(nfce));
    // Without the supplement element the receipt still holds this exact byte sequence.
    EXPECT_TRUE(withoutSupplement.contains(hexBytes("1D286B0300315030 1D286B0300315230")));
}

// A QR text from the backend that the printer's command cannot carry: the receipt prints whole,
// with a line in the QR code's place, and nothing of the text reaches the printer.
TEST_F(ReceiptLayoutTest, FiscalReceiptTellsOfAQrCodeTooLongToPrint) {
    danfe::Danfe document = readDanfe(danfeFixture(QStringLiteral("nfce.xml")));
    // A text of exactly kMaxQrBytes still prints as a QR code carrying every byte.
    const std::string longest(static_cast<std::size_t>(ReceiptEncoder::kMaxQrBytes), 'q');
    document.qrCode = QString::fromStdString(longest);
    const escpos::Document atTheLimit = decoded(CustomPrinter().bufferDanfe(document));
    ASSERT_EQ(atTheLimit.qrCodes.size(), 1u);
    EXPECT_EQ(atTheLimit.qrCodes[0].data, longest);

    // One byte more and the QR code is dropped.
    document.qrCode = QString::fromStdString(longest + "q");
    const QByteArray bytes = CustomPrinter().bufferDanfe(document);
    // No run of its characters appears anywhere in the bytes.
    EXPECT_FALSE(bytes.contains("qqqq"));
    EXPECT_TRUE(decoded(bytes).qrCodes.empty());
    const std::vector<std::string> texts = lines(bytes);
    const auto key =
        std::find(texts.begin(), texts.end(), "3124 0611 2223 3300 0181 6500 1000 0012 3410 0001 2345");
    ASSERT_NE(key, texts.end());
    // The kQrNotPrinted line takes the QR code's place, right after the access key.
    EXPECT_EQ(*(key + 1), CustomPrinter::kQrNotPrinted);
    testsupport::saveReceiptImage(testsupport::renderReceipt(bytes),
                                  QStringLiteral("receipt_nfce_qr_too_long"));
}

TEST_F(ReceiptLayoutTest, LayoutsFailWholeOnValuesTheyCannotPrint) {
    const QString cfe = danfeFixture(QStringLiteral("cfe.xml"));
    const QString cupom = danfeFixture(QStringLiteral("cupom.xml"));
    // Each case pairs a reason with a layout call, and the reason is streamed into the failure
    // message so that a failing case names itself.
    const struct {
        const char* why;
        std::function<QByteArray()> layout;
    } cases[] = {
        {"quantity not a number",
         [&] {
             // A comma decimal such as "1,25" is not a quantity the layout accepts.
             return CustomPrinter().bufferDanfe(
                 readDanfe(QString(cfe).replace(QStringLiteral("1.2500"), QStringLiteral("1,25"))));
         }},
        {"en dash in a name",
         [&] {
             return CustomPrinter().bufferDanfe(readDanfe(
                 QString(cfe).replace(QStringLiteral("PAO FRANCES"), QStringLiteral("PAO \u2013 FRANCES"))));
         }},
        {"payments without list",
         [&] {
             // DotMatchesEverythingOption lets the match span lines, removing every payment
             // element.
             return CustomPrinter().bufferDanfe(readDanfe(QString(cfe).remove(QRegularExpression(
                 QStringLiteral("<MP>.*</MP>"), QRegularExpression::DotMatchesEverythingOption))));
         }},
        {"no body", [] { return CustomPrinter().bufferDanfe(danfe::Danfe{}); }},
        {"cupom without items",
         [&] {
             return CupomPrinter().bufferDanfe(
                 cupomTree(QString(cupom).remove(QRegularExpression(QStringLiteral("<det .*</det>")))));
         }},
        {"cupom amount missing",
         [&] {
             return CupomPrinter().bufferDanfe(
                 cupomTree(QString(cupom).remove(QStringLiteral("<vNF>79.8</vNF>"))));
         }},
    };
    // Each call must throw ReceiptError; returning bytes or throwing another type fails the case.
    for (const auto& c : cases)
        EXPECT_THROW(c.layout(), ReceiptError) << c.why;
}

TEST_F(ReceiptLayoutTest, ReceiptWithoutPaymentsGoesStraightToTheClosingLines) {
    QString cupom = danfeFixture(QStringLiteral("cupom.xml"));
    // Empties the payment list, keeps only item 1 and fills in the CPF.
    cupom.replace(QRegularExpression(QStringLiteral("<pgto>.*</pgto>")), QStringLiteral("<pgto></pgto>"));
    cupom.replace(QRegularExpression(QStringLiteral("<det nItem=\"2\">.*</det>")), QString());
    cupom.replace(QStringLiteral("<CPF></CPF>"), QStringLiteral("<CPF>12345678909</CPF>"));
    const std::vector<std::string> texts = lines(CupomPrinter().bufferDanfe(cupomTree(cupom)));
    EXPECT_EQ(texts[4], "CPF do consumidor: 12345678909");
    const auto total = std::find(texts.begin(), texts.end(), "TOTALR$ 79,80");
    // Guards the dereferences of total + 2 below, and fails if no TOTAL line was printed.
    ASSERT_LT(total + 2, texts.end());
    // Three rows come before TOTAL: item count, SUBTOTAL and DESCONTO, with no ACRESCIMO or TROCO
    // row.
    EXPECT_EQ(*(total - 3), "QTD DE ITENS1");
    // After TOTAL come one separator and then the closing notice, with no payment header between
    // them.
    EXPECT_EQ(*(total + 1), std::string(48, '-'));
    EXPECT_EQ(*(total + 2), "SIMPLES CONFERENCIA");
}

} // namespace
