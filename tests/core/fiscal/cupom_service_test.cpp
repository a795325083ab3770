/*
 * Checks the text cupomService writes for a sale. saleXml renders the whole Cupom document from a
 * Sale and a Company, and items gives the det nodes as Json before they are rendered. Each test
 * parses the sale and the company from JSON through their own fromJson, so the parse and the build
 * run in one path. The company's env_id picks the emitter written: 2 writes a fixed emitter, 1 the
 * company's own data.
 */
#include "core/fiscal/cupom_service.h"
#include "core/text/json.h"

#include <gtest/gtest.h>

namespace {

// Parses the text and hands it to Sale::fromJson, so a malformed text fails here, before any XML
// is built.
Sale saleOf(const char* json) {
    return Sale::fromJson(Json::parse(json));
}

// Amounts arrive as strings and as a bare number ("discount": 5), the names carry & and < > that
// must be escaped, and the third payment has no method name.
const char* const kSale = R"({
  "id": 41, "cashier": {"id": 3}, "subtotal": "84.80", "discount": 5, "total": "79.8",
  "customer": {"id": 9, "short_name": "Ana & Filhos", "federal_tax_id": "123.456.789-09"},
  "sale_items": [
    {"qty": "1", "item_type": "Service", "item_name": "CORTE DE CABELO", "item_id": 7,
     "price": "45.00", "subtotal": "40.00", "discount": "5.00"},
    {"qty": "2.5", "item_type": "Product", "item_name": "SHAMPOO <300ML>", "item_id": 31,
     "price": "19.90", "subtotal": "49.75", "discount": "0.00"}],
  "sale_payments": [
    {"amount": "50.00", "payment_method_name": "Dinheiro"},
    {"amount": "29.8", "payment_method_name": "X"},
    {"amount": "0.5"}]
})";

// Only env_id varies between the cases; the tax ids are punctuated so the production case can show
// them reduced to digits.
Company companyOf(int envId) {
    return Company::fromJson(Json{{"env_id", envId},
                                  {"name", "Barbearia Zé"},
                                  {"federal_tax_id", "11.222.333/0001-81"},
                                  {"state_tax_id", "123.456.789.110"}});
}

TEST(cupomServiceTest, WritesTheTestEnvironmentDocumentExactly) {
    // In the test environment the emitter block ignores the company's data. The customer name is
    // upper-cased and escaped, quantities get four decimals and unit prices two, and the totals
    // keep the short form "84.8" and "5.0". The method X is written Outros, and the nameless
    // payment gets an empty cMP with 0.50.
    EXPECT_EQ(
        cupomService::saleXml(saleOf(kSale), companyOf(2)).toStdString(),
        "<Cupom><infCFe versaoDadosEnt=\"0.07\">"
        "<emit><CNPJ>08238299000129</CNPJ><IE>149392863111</IE><company>NOME DA SUA EMPRESA</company>"
        "<cRegTribISSQN>1</cRegTribISSQN><indRatISSQN>N</indRatISSQN></emit>"
        "<dest><CPF>12345678909</CPF><xNome>ANA &amp; FILHOS</xNome></dest>"
        "<det nItem=\"1\"><prod><cProd>7</cProd><xProd>CORTE DE CABELO</xProd><qCom>1.0000</qCom>"
        "<vUnCom>45.00</vUnCom><indRegra>A</indRegra><vDesc>5.00</vDesc><vOutro>0.00</vOutro>"
        "<vItem>40.00</vItem></prod></det>"
        "<det nItem=\"2\"><prod><cProd>31</cProd><xProd>SHAMPOO &lt;300ML&gt;</xProd><qCom>2.5000</qCom>"
        "<vUnCom>19.90</vUnCom><indRegra>A</indRegra><vDesc>0.00</vDesc><vOutro>0.00</vOutro>"
        "<vItem>49.75</vItem></prod></det>"
        "<total><vProd>84.8</vProd><vDesc>5.0</vDesc><vNF>79.8</vNF></total>"
        "<pgto><MP><cMP>Dinheiro</cMP><vMP>50.00</vMP></MP><MP><cMP>Outros</cMP><vMP>29.80</vMP></MP>"
        "<MP><cMP></cMP><vMP>0.50</vMP></MP></pgto>"
        "</infCFe></Cupom>");
}

TEST(cupomServiceTest, ProductionShowsTheCompanyWithDigitsOnly) {
    // With env 1 the punctuated CNPJ and IE come out as digits, and the name is kept as given
    // rather than upper-cased.
    const QString xml = cupomService::saleXml(saleOf(kSale), companyOf(1));
    EXPECT_TRUE(xml.contains(QStringLiteral("<emit><CNPJ>11222333000181</CNPJ><IE>123456789110</IE>"
                                            "<company>Barbearia Zé</company>")))
        << xml.toStdString();
}

TEST(cupomServiceTest, ItemTotalIsThePostedSubtotalAlreadyNetOfItsDiscount) {
    // One product at 25.00 less a 5 discount: the posted subtotal "20" must come out as 20.00.
    const Sale sale = saleOf(R"({"cashier": {"id": 1}, "sale_items": [
        {"qty": "1", "item_type": "Product", "item_id": 1, "price": "25.00", "subtotal": "20", "discount": "5"}]})");
    const Json items = cupomService::items(sale);
    ASSERT_EQ(items.size(), 1u);
    // The det node's children lead to prod, whose children end with vItem.
    const Json& prod = items[0]["children"];
    EXPECT_EQ(prod["children"].back(), (Json{{"name", "vItem"}, {"text", "20.00"}}));
}

TEST(cupomServiceTest, CounterSaleWithoutPaymentsHasEmptyDestAndPgto) {
    // A null customer with no items or payments gives a dest with an empty CPF and no xNome,
    // nothing between dest and total, and an empty pgto.
    const QString xml =
        cupomService::saleXml(saleOf(R"({"cashier": {"id": 1}, "customer": null})"), companyOf(2));
    EXPECT_TRUE(xml.contains(QStringLiteral("<dest><CPF></CPF></dest><total>"))) << xml.toStdString();
    EXPECT_TRUE(xml.endsWith(QStringLiteral("<pgto></pgto></infCFe></Cupom>"))) << xml.toStdString();
}

} // namespace
