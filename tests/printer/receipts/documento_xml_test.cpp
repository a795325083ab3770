/*
 * Tests the path reader built on pugixml. lerTexto, lerAtributo and lerNos take '|'-separated
 * element paths, and the static helpers turn state codes, date-times and amounts into printable
 * text. The cases cover authorised and protocol-less fixtures, paths that lead nowhere, entity and
 * CDATA handling, declared encodings and broken input. The formatter cases also pin what odd or
 * empty inputs produce at fixed positions.
 */
#include "printer/receipts/documento_xml.h"

#include "fixtures.h"

#include <gtest/gtest.h>

using orn::DocumentoXML;
using receiptstest::fixture;
using receiptstest::s;

TEST(DocumentoXMLTest, AuthorisedPathsAlsoReadBareDocument) {
    const DocumentoXML autorizado(fixture("nfce_autorizada.xml"));
    const DocumentoXML bare(fixture("nfce_sem_protocolo.xml"));
    EXPECT_EQ(autorizado.lerTexto(s("nfeProc|NFe|infNFe|ide|nNF")), s("123"));
    // A path starting at nfeProc also reads the fixture without a protocol, so one set of paths
    // serves both forms; only the protocol fields come back empty.
    EXPECT_EQ(bare.lerTexto(s("nfeProc|NFe|infNFe|ide|nNF")), s("123"));
    // For lerAtributo, the last path segment names an attribute of the element reached by the
    // segments before it.
    EXPECT_EQ(bare.lerAtributo(s("nfeProc|NFe|infNFe|versao")), s("4.00"));
    EXPECT_EQ(bare.lerAtributo(s("nfeProc|NFe|infNFe|Id")).left(5), s("NFe35"));
    EXPECT_EQ(autorizado.lerTexto(s("nfeProc|protNFe|infProt|nProt")), s("135240000123456"));
    EXPECT_TRUE(bare.lerTexto(s("nfeProc|protNFe|infProt|nProt")).isEmpty());
}

TEST(DocumentoXMLTest, PathsLeadingNowhereGiveEmptyResults) {
    const DocumentoXML documento(QByteArrayLiteral(
        "<NFe><infNFe versao=\"4.00\"><ide><nNF>7</nNF><vazio/><misto><a>1</a>x</misto></ide>"
        "<nfe:emit xmlns:nfe=\"urn:x\"><xNome>A</xNome></nfe:emit></infNFe></NFe>"));
    // Only an element holding plain text gives a value. Missing elements, an empty element, mixed
    // content, unprefixed names for prefixed elements, an empty segment, a wrong root and an
    // absent attribute all read as empty.
    EXPECT_EQ(documento.lerTexto(s("NFe|infNFe|ide|nNF")), s("7"));
    EXPECT_TRUE(documento.lerTexto(s("NFe|infNFe|infAdic|infCpl")).isEmpty());
    EXPECT_TRUE(documento.lerTexto(s("NFe|infNFe|ide|vazio")).isEmpty());
    EXPECT_TRUE(documento.lerTexto(s("NFe|infNFe|ide|misto")).isEmpty());
    EXPECT_TRUE(documento.lerTexto(s("NFe|infNFe|emit|xNome")).isEmpty());
    EXPECT_EQ(documento.lerTexto(s("NFe|infNFe|nfe:emit|xNome")), s("A"));
    EXPECT_TRUE(documento.lerTexto(s("NFe||ide|nNF")).isEmpty());
    EXPECT_TRUE(documento.lerAtributo(s("NFe|infNFe|Id")).isEmpty());
    EXPECT_TRUE(documento.lerTexto(s("outro|raiz|infNFe")).isEmpty());
    EXPECT_TRUE(documento.lerNos(s("NFe|infNFe|semElemento|det")).empty());
}

TEST(DocumentoXMLTest, TextKeepsBlanksAndResolvesReferencesWhileIndentationIsDropped) {
    const DocumentoXML documento(
        QByteArrayLiteral("<?xml version=\"1.0\"?>\n<a>\n  <b>\n    <c> x &amp; y </c>\n"
                          "    <d><![CDATA[<p>|q]]></d>\n  </b>\n</a>\n"));
    // Blanks inside an element's text are kept and &amp; resolves to &. The indentation between
    // elements is not part of any value.
    EXPECT_EQ(documento.lerTexto(s("a|b|c")), s(" x & y "));
    // CDATA comes back raw. Its '|' does no harm because only the path is split on that character.
    EXPECT_EQ(documento.lerTexto(s("a|b|d")), s("<p>|q"));
}

TEST(DocumentoXMLTest, EncodingComesFromTheDeclaration) {
    const DocumentoXML latin1(
        QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a><b>S\xe3o</b></a>"));
    // The declared encoding decodes the text; without a declaration the bytes are read as UTF-8.
    EXPECT_EQ(latin1.lerTexto(s("a|b")), s("São"));
    const DocumentoXML utf8(QByteArrayLiteral("<a><b>S\xc3\xa3o</b></a>"));
    EXPECT_EQ(utf8.lerTexto(s("a|b")), s("São"));
}

TEST(DocumentoXMLTest, MalformedOrEmptyTextReadsAsNothing) {
    for (const QByteArray& texto :
         {QByteArray(), QByteArrayLiteral("não é xml"), QByteArrayLiteral("<a><b>1</b>")}) {
        const DocumentoXML documento(texto);
        // Empty, non-XML and unclosed input all give empty results rather than errors.
        EXPECT_TRUE(documento.lerTexto(s("x|a|c")).isEmpty());
        EXPECT_TRUE(documento.lerNos(s("x|a|b|c")).empty());
    }
}

TEST(DocumentoXMLTest, ListsEveryElementBelowInDocumentOrder) {
    const DocumentoXML documento(fixture("nfce_autorizada.xml"));
    // lerNos returns the matching det elements in document order, which the check confirms through
    // nItem 1 to 3.
    const std::vector<pugi::xml_node> itens = documento.lerNos(s("nfeProc|NFe|infNFe|det"));
    ASSERT_EQ(itens.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(itens[i].attribute("nItem").as_int(), i + 1);
    // Not only direct children: every detPag below "pag".
    EXPECT_EQ(documento.lerNos(s("nfeProc|NFe|infNFe|pag|detPag")).size(), 3u);
    // An element absent from the document gives an empty list.
    EXPECT_TRUE(documento.lerNos(s("nfeProc|NFe|infNFe|cobr|dup")).empty());
}

TEST(DocumentoXMLTest, StateCodesGiveTheirAbbreviation) {
    // Only codes that belong to a state give an abbreviation. The gap code 20, codes past the
    // table such as 54, and 0 or negative codes all give an empty string.
    const std::pair<int, const char*> casos[] = {{35, "SP"}, {11, "RO"}, {53, "DF"}, {29, "BA"},
                                                 {0, ""},    {20, ""},   {54, ""},   {-35, ""}};
    for (const auto& [codigo, sigla] : casos)
        EXPECT_EQ(DocumentoXML::siglaUF(codigo), s(sigla)) << codigo;
}

TEST(DocumentoXMLTest, DateTimeTexts) {
    // Both the dashed ISO form and packed digits become dd/MM/yyyy hh:mm:ss, e.g. "20241210153045"
    // gives "10/12/2024 15:30:45". Missing parts leave blanks with the separators still in place,
    // so empty input still yields the bare mask.
    const std::pair<const char*, const char*> casos[] = {
        {"2019-10-11T14:14:00-03:00", "11/10/2019 14:14:00"},
        {"20241210153045", "10/12/2024 15:30:45"},
        {"2019-10-11", "11/10/2019   :  :"},
        {"", "  /  /       :  :"},
    };
    for (const auto& [entrada, esperado] : casos)
        EXPECT_EQ(DocumentoXML::formataDataHora(s(entrada)), QByteArray(esperado)) << entrada;
}

TEST(DocumentoXMLTest, MoneyTexts) {
    // The decimal point becomes a comma and thousands get dots. The last two cases pin what
    // happens with no decimal point and with more than nine integer digits, where grouping is not
    // complete.
    const std::pair<const char*, const char*> casos[] = {
        {"0.00", "0,00"},
        {"123.45", "123,45"},
        {"1000.00", "1.000,00"},
        {"1234.56", "1.234,56"},
        {"123456.78", "123.456,78"},
        {"1234567.89", "1.234.567,89"},
        {"", ""},
        {"1234567", "1.234567"},
        {"1234567890.12", "1234.567.890,12"},
    };
    for (const auto& [entrada, esperado] : casos)
        EXPECT_EQ(DocumentoXML::formataValor(s(entrada)), s(esperado)) << entrada;
}
