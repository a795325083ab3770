/*
 * Tests verifySaleXml, which checks a sale XML text against the layout held by saleSchema. It
 * returns passed, plus a message naming the first rule broken, which is empty on success. Failing
 * cases are made from the fixture sale with replaced or emitBeforeIde, so each one breaks a single
 * rule; some of them fail with an empty message. Messages over the limit are cut on a UTF-8
 * character boundary and end in "...".
 */
#include "satlib/verify/sale_schema.h"
#include "satlib/verify/sale_xml_fixture.h"
#include "satlib/verify/verify_sale_xml.h"

#include <gtest/gtest.h>
#include <utf8.h>

namespace {

using Movanelib::Verify::verifySaleXml;
using satlibtest::saleItem;
using satlibtest::saleItems;
using satlibtest::saleXml;

// Replaces only the first occurrence. A missing pattern records a failure and returns the text
// unchanged, so the case still runs.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t pos = text.find(from);
    EXPECT_NE(pos, std::string::npos) << from;
    if (pos != std::string::npos)
        text.replace(pos, from.size(), to);
    return text;
}

// Swaps the ide and emit groups: the text before ide, then emit up to dest, then ide up to emit,
// then dest onward. Requires ide < emit < dest in the sale.
std::string emitBeforeIde(const std::string& sale) {
    const std::size_t ide = sale.find("<ide>");
    const std::size_t emit = sale.find("<emit>");
    const std::size_t dest = sale.find("<dest>");
    return sale.substr(0, ide) + sale.substr(emit, dest - emit) + sale.substr(ide, emit - ide) +
           sale.substr(dest);
}

// Accepted forms include a byte-order mark with a declaration and comment before the root,
// whitespace between elements, 500 items, split payments, a CNPJ buyer and an omitted
// cRegTribISSQN.
TEST(VerifySaleXmlTest, PassesTheSaleXmlOfTheApplication) {
    const std::string sales[] = {
        saleXml(),
        saleXml(saleItems(3), "<dest><CPF></CPF></dest>"),
        saleXml(saleItem(1), "<dest><CNPJ>08238299000129</CNPJ><xNome>EMPRESA</xNome></dest>",
                "<MP><cMP>01</cMP><vMP>5.00</vMP></MP><MP><cMP>03</cMP><vMP>5.00</vMP></MP>"),
        saleXml(saleItems(500)),
        "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- venda -->\n" + saleXml(),
        replaced(saleXml(), "<emit>", "\n  <emit>\n    "),
        replaced(saleXml(), "<cRegTribISSQN>1</cRegTribISSQN>", ""),
    };
    for (const std::string& sale : sales) {
        const auto check = verifySaleXml(sale);
        EXPECT_TRUE(check.passed) << check.message << "\n" << sale.substr(0, 300);
        EXPECT_EQ(check.message, "");
    }
}

// The limits sit at 500 items and 10 payments, so one more of either fails on that element.
TEST(VerifySaleXmlTest, FailsEachBrokenRuleWithItsMessage) {
    const std::string sale = saleXml();
    // The long-text case: the message prefix is 44 bytes and the text is cut to 177 bytes, so 133
    // 'a' follow and "..." brings the message to 180 bytes.
    const std::string longText(300, 'a');
    const struct {
        const char* name;
        std::string xml;
        std::string message;
    } cases[] = {
        {"501 items", saleXml(saleItems(501)), "Falha ao verificar tag: det"},
        {"eleven payments",
         saleXml(saleItem(1), "<dest></dest>",
                 [] {
                     std::string p;
                     for (int i = 0; i < 11; ++i)
                         p += "<MP><cMP>01</cMP><vMP>1.00</vMP></MP>";
                     return p;
                 }()),
         "Falha ao verificar tag: MP"},
        {"no items", saleXml(""), "Falha ao verificar tag: total"},
        {"version attribute missing", replaced(sale, " versaoDadosEnt=\"0.07\"", ""),
         "Falha ao verificar tag: ide"},
        {"namespace on the root", replaced(sale, "<CFe>", "<CFe xmlns=\"http://x\">"),
         "Falha ao verificar atributo: xmlns"},
        {"second attribute on an item", replaced(sale, "nItem=\"1\"", "nItem=\"1\" extra=\"2\""),
         "Falha ao verificar atributo: extra"},
        {"third attribute on obsFiscoDet",
         replaced(sale, "<vOutro>0.00</vOutro>",
                  "<vOutro>0.00</vOutro><obsFiscoDet xCampoDet=\"a\" xTextoDet=\"b\" z=\"c\"></obsFiscoDet>"),
         ""},
        {"emit before ide", emitBeforeIde(sale), "Falha ao verificar tag: emit"},
        {"unknown element inside emit", replaced(sale, "<cRegTribISSQN>", "<IX>1</IX><cRegTribISSQN>"),
         "Falha ao verificar tag: IX"},
        {"unknown element after indRatISSQN", replaced(sale, "</indRatISSQN>", "</indRatISSQN><IX>1</IX>"),
         ""},
        {"total holding an unknown element",
         replaced(sale, "<vCFeLei12741>0.00</vCFeLei12741>", "<vX>1</vX>"),
         "Falha ao verificar conteúdo da tag: vX"},
        {"unknown element after vCFeLei12741", replaced(sale, "</vCFeLei12741>", "</vCFeLei12741><vX>1</vX>"),
         ""},
        {"payments missing", replaced(sale, "<pgto><MP><cMP>01</cMP><vMP>10.00</vMP></MP></pgto>", ""),
         "Falha ao verificar a tag: infCFe"},
        {"blank dest", saleXml(saleItem(1), "<dest> </dest>"),
         "Nó de grupo não deve ter texto: \"dest\" : \" \""},
        {"text beside an element",
         replaced(sale, "<xProd>SHAMPOO &amp; CIA</xProd>", "<xProd>SHAMPOO<b>X</b></xProd>"),
         "Nó PCDATA deve ser uma folha, nunca ser encontrado entre tags: \"SHAMPOO\""},
        {"escaped bar in a group", saleXml(saleItem(1), "<dest>&#x7c;</dest>"),
         "Nó de grupo não deve ter texto: \"dest\" : \"|\""},
        {"missing closing tag", replaced(sale, "</CFe>", ""), ""},
        {"no element at all", "just text", ""},
        {"long group text", saleXml(saleItem(1), "<dest>" + longText + "</dest>"),
         std::string("Nó de grupo não deve ter texto: \"dest\" : \"") + std::string(177 - 44, 'a') + "..."},
    };
    for (const auto& c : cases) {
        const auto check = verifySaleXml(c.xml);
        EXPECT_FALSE(check.passed) << c.name;
        EXPECT_EQ(check.message, c.message) << c.name;
    }
}

// Each "ç" is two bytes, so after the 44-byte prefix only 66 whole characters fit in the 133 bytes
// left; that gives 176 bytes plus "..." for 179, never a split character.
TEST(VerifySaleXmlTest, CutsLongMessagesOnACharacterBoundary) {
    std::string accented;
    for (int i = 0; i < 150; ++i)
        accented += "ç";
    const auto check = verifySaleXml(saleXml(saleItem(1), "<dest>" + accented + "</dest>"));
    EXPECT_FALSE(check.passed);
    EXPECT_LE(check.message.size(), 180u);
    EXPECT_GE(check.message.size(), 179u);
    EXPECT_TRUE(check.message.ends_with("ç..."));
    EXPECT_TRUE(utf8::is_valid(check.message.begin(), check.message.end()));
}

// The schema has 34 groups with 124 child entries between them; changing the layout means updating
// both counts.
TEST(VerifySaleXmlTest, SchemaHoldsEveryGroupOfTheLayout) {
    const auto& schema = Movanelib::Verify::saleSchema();
    std::size_t entries = 0;
    for (const auto& [name, list] : schema)
        entries += list.size();
    EXPECT_EQ(schema.size(), 34u);
    EXPECT_EQ(entries, 124u);
}

} // namespace
