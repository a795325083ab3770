/*
 * Exercises the fiscal receipt parser on two text fixtures, a CFe and an NFC-e, and on copies of
 * them edited by string substitution. The helpers parsed and cfeWith turn fixture text into a
 * Danfe or into a patched copy, so each case changes one element and checks the effect. The tests
 * cover fields read in document order, the pipe-joined QR content of a CFe, optional parts that
 * vanish when their element is removed, payment codes turned into names, the inputs that must
 * raise ReceiptError, and the key order of the map built by toMap.
 */
#include "core/receipts/danfe_parser.h"
#include "fixtures.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

namespace {

using danfe::Danfe;
using danfe::DanfeParser;
using testsupport::danfeFixture;

// Unwraps the parser's optional result: an empty optional, which is what the parser returns for a
// root it does not handle, becomes a runtime_error, so the test fails at once instead of
// dereferencing nothing.
Danfe parsed(const QString& xml) {
    const std::optional<Danfe> danfe = DanfeParser::_parseDanfe(xml);
    if (!danfe)
        throw std::runtime_error("not a fiscal document");
    return *danfe;
}

// QString::replace changes every occurrence of from, and an empty to deletes the element, so each
// pattern must match only the spot a test means to change.
QString cfeWith(const char* from, const char* to) {
    return danfeFixture(QStringLiteral("cfe.xml")).replace(QString::fromUtf8(from), QString::fromUtf8(to));
}

QString signature(int length) {
    return QString(length, QLatin1Char('A'));
}

TEST(DanfeParserTest, ReadsCfeBodyInDocumentOrder) {
    const Danfe danfe = parsed(danfeFixture(QStringLiteral("cfe.xml")));
    // ASSERT rather than EXPECT because the body is dereferenced on every later line; a missing
    // body would crash the rest of the test.
    ASSERT_TRUE(danfe.dados);
    const danfe::DadosDanfe& body = *danfe.dados;
    EXPECT_EQ(danfe.tipo, QStringLiteral("CFe"));
    EXPECT_FALSE(danfe.infNFeSupl);
    EXPECT_EQ(body.chaveNota, QStringLiteral("35240608238299000129599000123450000012345678"));
    EXPECT_EQ(body.ide->nNF, QStringLiteral("000123"));
    EXPECT_EQ(body.emit_->xFant, QStringLiteral("PADARIA DO JOÃO"));
    EXPECT_EQ(body.emit_->xNome, QStringLiteral("PADARIA PAO & CIA LTDA"));
    EXPECT_EQ(body.emit_->enderEmit->cEP, QStringLiteral("01001000"));
    EXPECT_EQ(body.dest->cpf, QStringLiteral("12345678909"));
    // Guards the indexed reads of det[0] to det[2] below.
    ASSERT_EQ(body.det.size(), 3u);
    EXPECT_EQ(body.det[0].sNItem, QStringLiteral("1"));
    EXPECT_EQ(body.det[1].prod->xProd, QStringLiteral("BOLO DE CHOCOLATE CASEIRO GRANDE"));
    EXPECT_EQ(body.det[1].prod->vDesc, QString());
    EXPECT_EQ(body.det[2].prod->vItem, QStringLiteral("5.00"));
    EXPECT_EQ(body.total->valorPago, QStringLiteral("2486.50"));
    EXPECT_EQ(body.total->vProd, QStringLiteral("2489.00"));
    EXPECT_EQ(body.total->desconto, QStringLiteral("1.50"));
    EXPECT_EQ(body.total->acrescimo, QStringLiteral("0.00"));
    // Both pgto and its MP list are dereferenced next, so both must be present.
    ASSERT_TRUE(body.pgto && body.pgto->MP);
    ASSERT_EQ(body.pgto->MP->size(), 2u);
    // The fixture holds the codes 01 and 17 (the variants test replaces them), and they come back
    // as method names rather than codes.
    EXPECT_EQ((*body.pgto->MP)[0].cMP, QStringLiteral("Dinheiro"));
    EXPECT_EQ((*body.pgto->MP)[1].cMP, QStringLiteral("PIX"));
    EXPECT_EQ((*body.pgto->MP)[1].vMP, QStringLiteral("2391.50"));
    EXPECT_EQ(body.pgto->vTroco, QStringLiteral("5.00"));
    EXPECT_EQ(body.infAdic->obsFisco->xTexto, QStringLiteral("xTexto1"));
    EXPECT_EQ(body.sVersaoSB, QStringLiteral("010000"));
}

// A CFe's QR text is five fields joined by '|': access key, emission date and time as digits, paid
// value, buyer CPF and the signature, which is the same text as ide.assinaturaQRCODE.
TEST(DanfeParserTest, CfeQrCodeCarriesTheConsultationContent) {
    const Danfe danfe = parsed(danfeFixture(QStringLiteral("cfe.xml")));
    const QStringList parts = danfe.qrCode->split(QLatin1Char('|'));
    ASSERT_EQ(parts.size(), 5);
    EXPECT_EQ(parts[0], QStringLiteral("35240608238299000129599000123450000012345678"));
    EXPECT_EQ(parts[1], QStringLiteral("20240605143015"));
    EXPECT_EQ(parts[2], QStringLiteral("2486.50"));
    EXPECT_EQ(parts[3], QStringLiteral("12345678909"));
    EXPECT_EQ(parts[4], danfe.dados->ide->assinaturaQRCODE);
    EXPECT_EQ(parts[4].size(), 344);

    // Without the CPF element the fourth field is empty but still present, so index 3 exists after
    // the split.
    const Danfe anonymous = parsed(cfeWith("<CPF>12345678909</CPF>", ""));
    EXPECT_EQ(anonymous.qrCode->split(QLatin1Char('|'))[3], QString());
}

TEST(DanfeParserTest, ReadsNfceWithSupplementAndPayments) {
    const Danfe danfe = parsed(danfeFixture(QStringLiteral("nfce.xml")));
    const danfe::DadosDanfe& body = *danfe.dados;
    EXPECT_EQ(danfe.tipo, QStringLiteral("NFe"));
    EXPECT_EQ(body.chaveNota, QStringLiteral("31240611222333000181650010000012341000012345"));
    EXPECT_EQ(body.ide->nNF, QStringLiteral("1234"));
    // An absent trade name gives a disengaged optional, not an empty string.
    EXPECT_FALSE(body.emit_->xFant);
    EXPECT_EQ(body.dest->cnpj, QStringLiteral("44555666000177"));
    EXPECT_FALSE(body.dest->cpf);
    // Without vItem the line's total is vProd, never the unit price of three units.
    EXPECT_EQ(body.det[0].prod->vItem, QStringLiteral("77.70"));
    EXPECT_EQ(body.det[1].prod->vDesc, QStringLiteral("0.25"));
    // Unlike the CFe, where the map shows valorTotal and valorPago both as 2486.50, here the paid
    // and total values differ.
    EXPECT_EQ(body.total->valorPago, QStringLiteral("83.70"));
    EXPECT_EQ(body.total->valorTotal, QStringLiteral("81.95"));
    EXPECT_EQ(body.total->desconto, QStringLiteral("0.25"));
    EXPECT_EQ(body.total->acrescimo, QStringLiteral("2.00"));
    ASSERT_EQ(body.pgto->MP->size(), 2u);
    EXPECT_EQ((*body.pgto->MP)[0].cMP, QStringLiteral("Cartao de Credito"));
    EXPECT_EQ((*body.pgto->MP)[1].vMP, QStringLiteral("40.00"));
    EXPECT_EQ(body.pgto->vTroco, QStringLiteral("6.30"));
    // For an NFC-e the QR content is a URL from the supplement, not the pipe-joined text built for
    // a CFe.
    EXPECT_TRUE(danfe.qrCode->startsWith(QStringLiteral("https://nfce.fazenda.mg.gov.br/")));
    EXPECT_EQ(danfe.infNFeSupl->urlChave, QStringLiteral("www.fazenda.mg.gov.br/nfce/consulta"));
}

TEST(DanfeParserTest, ReadsVariantsOfTheDocuments) {
    const QString nfce = danfeFixture(QStringLiteral("nfce.xml"));
    // Cuts out only the NFe element, from "<NFe " to just past "</NFe>" (6 is that tag's length),
    // so the parser must also read an NFe without the surrounding text, protNFe included.
    const int nfeStart = nfce.indexOf(QStringLiteral("<NFe "));
    const int nfeEnd = nfce.indexOf(QStringLiteral("</NFe>")) + 6;
    const Danfe bare = parsed(nfce.mid(nfeStart, nfeEnd - nfeStart));
    EXPECT_EQ(bare.dados->ide->nNF, QStringLiteral("1234"));

    // Removing the CPF drops the whole dest record, though the QR text keeps an empty slot for it.
    EXPECT_FALSE(parsed(cfeWith("<CPF>12345678909</CPF>", "")).dados->dest);
    // For the CFe a missing discount subtotal reads as "0.00", while on the NFC-e below a missing
    // vOutro leaves acrescimo absent.
    EXPECT_EQ(parsed(cfeWith("<vDescSubtot>1.50</vDescSubtot>", "<vAcresSubtot>1.50</vAcresSubtot>"))
                  .dados->total->desconto,
              QStringLiteral("0.00"));
    // remove works in place and nfce is const, so each edit runs on a copy.
    EXPECT_FALSE(parsed(QString(nfce).remove(QStringLiteral("<vTroco>6.30</vTroco>"))).dados->pgto->vTroco);
    EXPECT_FALSE(
        parsed(QString(nfce).remove(QStringLiteral("<vOutro>2.00</vOutro>"))).dados->total->acrescimo);

    // Codes "1" (no leading zero) and "20" are not in the method table, so both names come back
    // absent; "99" maps to "Outros", which shows unknown codes do not fall back to that name.
    const Danfe unknownCodes =
        parsed(cfeWith("<cMP>01</cMP>", "<cMP>1</cMP>")
                   .replace(QStringLiteral("<cMP>17</cMP>"), QStringLiteral("<cMP>20</cMP>")));
    // value() throws if MP is absent, failing the test rather than reading nothing.
    const std::vector<danfe::MP>& payments = unknownCodes.dados->pgto->MP.value();
    EXPECT_FALSE(payments[0].cMP);
    EXPECT_FALSE(payments[1].cMP);
    EXPECT_EQ(danfe::MP::methodName(QStringLiteral("99")), QStringLiteral("Outros"));

    // The fixture's own signature is read so it can be swapped for a 100-character one; 100 is
    // kept here, while 99 is rejected in the failing cases.
    const QString original =
        parsed(danfeFixture(QStringLiteral("cfe.xml"))).dados->ide->assinaturaQRCODE.value();
    const Danfe shortest =
        parsed(cfeWith(original.toUtf8().constData(), signature(100).toUtf8().constData()));
    EXPECT_TRUE(shortest.qrCode->endsWith(QLatin1Char('|') + signature(100)));

    // A cancellation root is not an error: the parser returns an empty optional, unlike malformed
    // input, which throws.
    EXPECT_FALSE(DanfeParser::_parseDanfe(QStringLiteral("<CFeCanc><infCFe Id=\"CFe1\"/></CFeCanc>")));
}

TEST(DanfeParserTest, FailsOnDocumentsItCannotRead) {
    const QString signatureText =
        parsed(danfeFixture(QStringLiteral("cfe.xml"))).dados->ide->assinaturaQRCODE.value();
    // Each case breaks the fixture in one way. In "no items" the regex is greedy and
    // DotMatchesEverything lets it cross lines, so it spans from the first item to the last
    // closing tag and removes every item at once.
    const struct {
        // Streamed after a failed expectation so the report names the case.
        const char* why;
        QString xml;
    } cases[] = {
        {"malformed", cfeWith("</CFe>", "")},
        {"no items", danfeFixture(QStringLiteral("cfe.xml"))
                         .remove(QRegularExpression(QStringLiteral("<det nItem.*</det>"),
                                                    QRegularExpression::DotMatchesEverythingOption))},
        {"no Id", cfeWith("Id=\"CFe35240608238299000129599000123450000012345678\"", "")},
        {"repeated obsFisco", cfeWith("</obsFisco>", "</obsFisco><obsFisco><xTexto>2</xTexto></obsFisco>")},
        {"total without ICMSTot",
         cfeWith("<ICMSTot>", "<Outro>").replace(QStringLiteral("</ICMSTot>"), QStringLiteral("</Outro>"))},
        {"text holding elements",
         cfeWith("<xNome>PADARIA PAO &amp; CIA LTDA</xNome>", "<xNome><a>1</a></xNome>")},
        {"repeated text", cfeWith("<nro>100</nro>", "<nro>100</nro><nro>101</nro>")},
        {"short signature", cfeWith(signatureText.toUtf8().constData(), signature(99).toUtf8().constData())},
        {"no signature", cfeWith(signatureText.toUtf8().constData(), "")},
        {"root as text", QStringLiteral("<CFe>x</CFe>")},
        {"second root", danfeFixture(QStringLiteral("cfe.xml")) + QStringLiteral("<CFe/>")},
        {"undefined entity", cfeWith("PADARIA PAO &amp; CIA", "PADARIA PAO &nbsp; CIA")},
        {"nested 3,000 deep",
         danfeFixture(QStringLiteral("cfe.xml"))
             .replace(QStringLiteral("</CFe>"), QStringLiteral("<a>").repeated(3000) +
                                                    QStringLiteral("</a>").repeated(3000) +
                                                    QStringLiteral("</CFe>"))},
        {"protocol as text", danfeFixture(QStringLiteral("nfce.xml"))
                                 .replace(QRegularExpression(QStringLiteral("<protNFe.*</protNFe>")),
                                          QStringLiteral("<protNFe>x</protNFe>"))},
    };
    // EXPECT_THROW does not stop the loop, so every case is tried and each failure is reported.
    for (const auto& c : cases)
        EXPECT_THROW(DanfeParser::_parseDanfe(c.xml), ReceiptError) << c.why;
}

// toMap has the single top-level key "dados", and the expected ide keys are not alphabetical, so
// the map keeps the order in which fields were written.
TEST(DanfeParserTest, WritesRecordMapsWithTheirOwnKeys) {
    const Danfe danfe = parsed(danfeFixture(QStringLiteral("cfe.xml")));
    const auto map = danfe.toMap();
    ASSERT_EQ(map.size(), 1u);
    const auto& body = map.at("dados");
    std::vector<std::string> keys;
    for (const auto& [key, value] : body.at("ide").items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"cUF", "cNF", "mod", "nserieSAT", "serie", "dEmi", "hEmi",
                                              "cDV", "nNF", "dhEmi", "tpAmb", "cNPJ", "signAC",
                                              "assinaturaQRCODE", "numeroCaixa"}));
    // An absent name is written as null, not left out.
    EXPECT_EQ(body.at("dest").dump(), R"({"cpf":"12345678909","xNome":null})");
    // The total map has only these four keys; the vProd read earlier is not among them.
    EXPECT_EQ(body.at("total").dump(),
              R"({"valorTotal":"2486.50","valorPago":"2486.50","desconto":"1.50","acrescimo":"0.00"})");
    EXPECT_EQ(body.at("pgto").at("MP").at(1).dump(), R"({"cMP":"PIX","vMP":"2391.50"})");
    EXPECT_EQ(body.at("det").at(0).at("sNItem"), "1");
    EXPECT_EQ(body.at("emit").at("enderEmit").at("cEP"), "01001000");
    // A product's own toJson text must equal the dump of the same record inside the map, so both
    // ways of writing it agree.
    EXPECT_EQ(danfe.dados->det[1].prod->toJson().toStdString(), body.at("det").at(1).at("prod").dump());
}

} // namespace
