/*
 * Drives satsim::SatResponder through its pipe-separated text protocol and checks its replies. The
 * cases are issued sales with their access key, totals and signed XML, refusals that name the
 * broken rule, cancellation of the last sale, stored session replies and the change of activation
 * code. Each request is one line whose first field picks the command and whose second is a
 * six-digit session number, echoed as the reply's first field. Replies are split with pipeFields,
 * and the base64 document inside is decoded by fromBase64 and read with pugixml.
 */
#include "satlib/verify/sale_xml_fixture.h"
#include "support/pipe_fields.h"
#include "tools/satsim/sat_responder.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

using satsim::SatResponder;
using testsupport::pipeFields;

// Decodes base64 text made only of alphabet characters, with no line breaks, stopping at the first
// '='. Each character adds six bits to group, and once eight or more are held the highest eight
// are emitted. Example: for "TWE=", T(19) and W(22) make 12 bits, so 0x4D 'M' is emitted with 4
// bits left; E(4) brings that to 10 bits and emits 0x61 'a'; then '=' ends the loop with "Ma".
std::string fromBase64(const std::string& text) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    unsigned group = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=') {
            break;
        }
        // Bits shifted past the top of the unsigned are dropped, which does no harm because at
        // most the low twelve bits are ever read.
        group = (group << 6) | static_cast<unsigned>(alphabet.find(c));
        if ((bits += 6) >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<char>((group >> bits) & 0xFF));
        }
    }
    return bytes;
}

const std::string kCode = SatResponder::kDefaultActivationCode;

std::string saleLine(int session, const std::string& xml, const std::string& code = kCode) {
    // Pads the session to six digits: 42 gives 1000042, which becomes "000042"; this holds only
    // for sessions below 1000000.
    return "2|" + std::to_string(1000000 + session).substr(1) + "|" + code + "|" + xml;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // Replaces the first match only; if from is absent, find returns npos and std::string::replace
    // throws std::out_of_range.
    return text.replace(text.find(from), from.size(), to);
}

const std::string kBuyer = "<dest><CPF>12345678909</CPF><xNome>MARIA JOSÉ</xNome></dest>";

// Two items of 10.00, the second 1.50 off, paid with a note of 20.00.
std::string twoItemSale() {
    const std::string discounted = replaced(satlibtest::saleItem(2), "<vDesc>0.00", "<vDesc>1.50");
    return satlibtest::saleXml(satlibtest::saleItem(1) + discounted, kBuyer,
                               "<MP><cMP>01</cMP><vMP>20.00</vMP></MP>");
}

TEST(SatResponderTest, IssuesASaleAsASignedDocumentWithItsAccessKeyAndTotals) {
    SatResponder device;
    const std::vector<std::string> f = pipeFields(device.answer(saleLine(42, twoItemSale())));
    ASSERT_EQ(f.size(), 12u);
    // Fields 0 to 2 are the echoed session, 06000 for an issued sale (refusals below give 06010)
    // and 0000, and fields 4 and 5 stay empty on success.
    EXPECT_EQ((std::vector<std::string>{f[0], f[1], f[2], f[4], f[5]}),
              (std::vector<std::string>{"000042", "06000", "0000", "", ""}));
    EXPECT_EQ(f[9], "18.50");
    EXPECT_EQ(f[10], "12345678909");
    EXPECT_EQ(f[7].size(), 14u);

    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(fromBase64(f[6]).c_str()));
    const pugi::xml_node info = document.child("CFe").child("infCFe");
    // Field 8 is the 44-digit key behind a three-letter "CFe" prefix, the same value as the
    // document's Id attribute.
    const std::string key = f[8].substr(3);
    EXPECT_EQ(f[8], std::string("CFe") + key);
    EXPECT_EQ(info.attribute("Id").value(), f[8]);
    ASSERT_EQ(key.size(), 44u);
    EXPECT_EQ(key.substr(6, 14), "08238299000129"); // the issuer's CNPJ
    // The 44th digit is the check digit computed over the first 43.
    EXPECT_EQ(key.back(), satsim::accessKeyCheckDigit(key.substr(0, 43)));
    // Digits 31 to 36 of the key hold the sale's number, which the XML repeats as nCFe.
    EXPECT_EQ(std::string(info.child("ide").child_value("nCFe")), key.substr(31, 6));
    EXPECT_EQ(std::string(info.child("ide").child_value("assinaturaQRCODE")), f[11]);
    EXPECT_EQ(std::string(info.child("total").child_value("vCFe")), "18.50");
    EXPECT_EQ(
        std::string(info.find_child_by_attribute("det", "nItem", "2").child("prod").child_value("vItem")),
        "8.50");
    EXPECT_EQ(std::string(info.child("dest").child_value("xNome")), "MARIA JOSÉ");
    EXPECT_EQ(std::string(info.child("pgto").child_value("vTroco")), "1.50"); // 20.00 paid for 18.50
}

// The device refuses what breaks its rules with 06010 and a message naming the rule, and such a
// sale takes no number: the next one issued is still the first.
TEST(SatResponderTest, RefusesUnderpaidSalesAndTaxGroupsHoldingCodesThatAreNotTheirs) {
    // 0.150 kg at 26.90 is 4.035, which the device rounds to 4.04.
    const std::string weighed = replaced(replaced(satlibtest::saleItem(1), "<qCom>1.0000", "<qCom>0.1500"),
                                         "<vUnCom>10.00", "<vUnCom>26.90");
    // Builds a one-item sale with a single tax code swapped, leaving the rest of the item as
    // saleItem gives it.
    const auto taxed = [](const std::string& from, const std::string& to) {
        return satlibtest::saleXml(replaced(satlibtest::saleItem(1), from, to));
    };
    const std::pair<std::string, std::string> cases[] = {
        {satlibtest::saleXml(weighed, kBuyer, "<MP><cMP>01</cMP><vMP>4.03</vMP></MP>"),
         "Rejeição: total dos pagamentos (4.03) menor que o valor total do CF-e (4.04)"},
        {satlibtest::saleXml(satlibtest::saleItems(2), kBuyer,
                             "<MP><cMP>01</cMP><vMP>10.00</vMP></MP><MP><cMP>03</cMP><vMP>9.99</vMP></MP>"),
         "Rejeição: total dos pagamentos (19.99) menor que o valor total do CF-e (20.00)"},
        {taxed("<CSOSN>102", "<CSOSN>101"), "Rejeição: CSOSN 101 inválido no grupo ICMSSN102 do item 1"},
        {taxed("<CSOSN>102", "<CSOSN>900"), "Rejeição: CSOSN 900 inválido no grupo ICMSSN102 do item 1"},
        {taxed("<PISNT><CST>04", "<PISNT><CST>05"), "Rejeição: CST 05 inválido no grupo PISNT do item 1"},
        {taxed("<COFINSNT><CST>04", "<COFINSNT><CST>49"),
         "Rejeição: CST 49 inválido no grupo COFINSNT do item 1"},
        {taxed("<PISNT><CST>04</CST></PISNT>", "<PISSN><CST>04</CST></PISSN>"),
         "Rejeição: CST 04 inválido no grupo PISSN do item 1"},
        {satlibtest::saleXml(satlibtest::saleItem(1) +
                             replaced(satlibtest::saleItem(2), "<COFINSNT><CST>04", "<COFINSNT><CST>01")),
         "Rejeição: CST 01 inválido no grupo COFINSNT do item 2"},
        {satlibtest::saleXml(""), "Erro de validação do conteúdo."},
    };
    SatResponder device;
    int session = 0;
    // Each refusal uses the next session number, echoed at the head of the reply, and the reply
    // ends with two empty fields.
    for (const auto& [sale, refusal] : cases) {
        ++session;
        EXPECT_EQ(device.answer(saleLine(session, sale)),
                  std::to_string(1000000 + session).substr(1) + "|06010|1999|" + refusal + "||");
    }
    // Paid 4.04, the same weighed sale is issued, and its number 000001 after nine refusals shows
    // that refusals take no number.
    const std::string paidInFull =
        satlibtest::saleXml(weighed, kBuyer, "<MP><cMP>01</cMP><vMP>4.04</vMP></MP>");
    const std::vector<std::string> f = pipeFields(device.answer(saleLine(++session, paidInFull)));
    ASSERT_EQ(f.size(), 12u);
    EXPECT_EQ(f[1], "06000");
    EXPECT_EQ(f[9], "4.04");
    // The key starts at offset 3 of field 8, after "CFe", so offset 34 here is digit 31 of the
    // key, where the sale's number lies.
    EXPECT_EQ(f[8].substr(34, 6), "000001"); // the number within the access key
}

TEST(SatResponderTest, AddsUpInDecimalCentsRoundingEachItemHalfUp) {
    // 0.750 kg at 49.90 is 37.425: 37.43 in decimal, 37.42 in binary fractions.
    std::string weighed = satlibtest::saleItem(1);
    // The lengths 12, 13 and 11 are those of the searched texts, so each tag and its value are
    // swapped whole.
    weighed.replace(weighed.find("<qCom>1.0000"), 12, "<qCom>0.7500");
    weighed.replace(weighed.find("<vUnCom>10.00"), 13, "<vUnCom>49.90");
    weighed.replace(weighed.find("<vDesc>0.00"), 11, "<vDesc>1.27");
    SatResponder device;
    const std::vector<std::string> f = pipeFields(device.answer(
        saleLine(43, satlibtest::saleXml(weighed, "<dest/>",
                                         "<MP><cMP>03</cMP><vMP>30.00</vMP></MP><MP><cMP>01</cMP>"
                                         "<vMP>6.16</vMP></MP>"))));
    ASSERT_EQ(f.size(), 12u);
    // 37.43 less the 1.27 discount is 36.16, which 30.00 and 6.16 pay exactly, hence the change of
    // 0.00 below.
    EXPECT_EQ(f[9], "36.16");
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(fromBase64(f[6]).c_str()));
    const pugi::xml_node info = document.child("CFe").child("infCFe");
    const pugi::xml_node prod = info.child("det").child("prod");
    EXPECT_EQ(std::string(prod.child_value("vProd")), "37.43");
    EXPECT_EQ(std::string(prod.child_value("vItem")), "36.16");
    EXPECT_EQ(std::string(info.child("total").child("ICMSTot").child_value("vProd")), "37.43");
    EXPECT_EQ(std::string(info.child("pgto").child_value("vTroco")), "0.00");
}

TEST(SatResponderTest, AccessKeyCheckDigitFollowsModuloEleven) {
    // Weights 2..9 from the right; remainders 0 and 1 give 0.
    EXPECT_EQ(satsim::accessKeyCheckDigit("3515080823829900012959900004019000024111425"), '5');
    EXPECT_EQ(satsim::accessKeyCheckDigit(std::string(43, '0')), '0');
    // Only the last digit is 1, with weight 2: the sum is 2, the remainder 2, and 11 − 2 = 9.
    EXPECT_EQ(satsim::accessKeyCheckDigit(std::string(42, '0') + "1"), '9');
}

TEST(SatResponderTest, RefusesAWrongActivationCodeInTheCommandsOwnLayout) {
    SatResponder device;
    // Each command reads the activation code from its own field, and reply layouts differ: the
    // sale refusal carries 0000 after its code while the others do not.
    const std::pair<std::string, std::string> cases[] = {
        {saleLine(1, satlibtest::saleXml(), "999"), "000001|06001|0000|Código de ativação inválido||"},
        {"3|000002|999|CFe1|<CFeCanc/>", "000002|07001|0000|Código de ativação inválido||"},
        {"12|000003|999", "000003|16001|Código de ativação inválido||"},
        {"0|000004|1|999|08238299000129|35", "000004|04001|Código de ativação inválido||"},
        {"4|000005", "000005|08000|SAT em operação||"}, // needs no code
        {"12|000006|" + kCode + "|extra", "000006|16099|Erro desconhecido||"},
        {"ruído", ""},
    };
    for (const auto& [request, reply] : cases) {
        EXPECT_EQ(device.answer(request), reply) << request;
    }
}

TEST(SatResponderTest, CancelsOnlyTheLastSaleByItsKey) {
    SatResponder device;
    const std::string key = pipeFields(device.answer(saleLine(10, satlibtest::saleXml()))).at(8);
    const std::string cancel = "<CFeCanc><infCFe chCanc=\"" + key +
                               "\"><ide><CNPJ>16716114000172</CNPJ>"
                               "<signAC>x</signAC><numeroCaixa>001</numeroCaixa></ide></infCFe></CFeCanc>";
    // A key that is not the last sale's key is refused with 07007.
    EXPECT_EQ(device.answer("3|000011|" + kCode + "|CFe1234|" + cancel).substr(0, 18), "000011|07007|0000|");

    const std::vector<std::string> f =
        pipeFields(device.answer("3|000012|" + kCode + "|" + key + "|" + cancel));
    ASSERT_EQ(f.size(), 12u);
    EXPECT_EQ(f[1], "07000");
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(fromBase64(f[6]).c_str()));
    EXPECT_EQ(document.child("CFeCanc").child("infCFe").attribute("chCanc").value(), key);
    // The cancellation gets its own access key, different from the sale's key.
    EXPECT_NE(f[8], key);

    // Once cancelled, the same key is refused again with 07007.
    EXPECT_EQ(device.answer("3|000013|" + kCode + "|" + key + "|" + cancel).substr(0, 18),
              "000013|07007|0000|");
}

TEST(SatResponderTest, AnswersSessionQueriesWithTheStoredReplyOfThatSession) {
    SatResponder device;
    // Before any sale, command 15 reports that no session is recorded.
    EXPECT_EQ(device.answer("15|000001|" + kCode), "000001|19003|Nenhuma sessão fiscal registrada||");
    const std::string sale = device.answer(saleLine(20, satlibtest::saleXml()));
    const std::string status = device.answer("4|000021");
    // Command 7 returns the stored reply of session 21 verbatim, still headed 000021 rather than
    // the 000022 of the query.
    EXPECT_EQ(device.answer("7|000022|" + kCode + "|21"), status);
    EXPECT_EQ(device.answer("7|000023|" + kCode + "|99"), "000023|11003|Sessão não existe||");
    // Command 15 then returns the reply of the last sale.
    EXPECT_EQ(device.answer("15|000024|" + kCode), sale);
}

TEST(SatResponderTest, TakesANewActivationCodeOnlyWhenConfirmed) {
    SatResponder device;
    // A new code that differs from its confirmation is refused with 18002 and changes nothing.
    EXPECT_EQ(device.answer("14|000001|" + kCode + "|1|novo|outro").substr(0, 13), "000001|18002|");
    EXPECT_EQ(device.answer("14|000002|" + kCode + "|1|novo|novo"),
              "000002|18000|Código de ativação alterado com sucesso.||");
    EXPECT_EQ(device.activationCode(), "novo");
    // After the change, the old code is refused.
    EXPECT_EQ(device.answer("12|000003|" + kCode).substr(0, 13), "000003|16001|");
}

} // namespace
