/*
 * Checks how NfcService builds and reads CF-e documents. saleXml turns a Sale, the product
 * catalogue and a Company into the sale document, and cancelXml turns an access key and a Company
 * into the cancellation. dest, payments and productsCents expose the pieces and sums the sale
 * document is built from. getInfo, readCfe and issuedAt go the other way, reading the number, cash
 * register, emission time, key and total back from a returned document. The fixture sets the
 * software house CNPJ and a comma locale before each test and restores both after, because
 * production documents need the CNPJ and amounts must not take the locale's comma.
 */
#include "core/fiscal/nfc_service.h"

#include "core/fiscal/fiscal_error.h"
#include "core/runtime/app_settings.h"
#include "core/text/decimal_text.h"
#include "core/text/xml_parser_service.h"
#include "satlib/api/xml_repair.h"
#include "satlib/verify/verify_sale_xml.h"
#include "support/computer_zone.h"
#include "support/fixed_clock.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <functional>
#include <initializer_list>

namespace {

// The CNPJ given to the settings in SetUp; its digits are what a production document carries in
// place of the published test one.
constexpr const char* kSoftwareHouse = "22333444000155";

// A sale of two products with a service between them, paid in two ways; `customer` is the
// backend's customer object (or null for a counter sale).
Sale sampleSale(const Json& customer) {
    // Product 101 is 2 × 12.50 = 25.00 and the service is 40.00. Product 102 is 0.375 × 30.999
    // less 1.50, posted as 10.12. The payments sum to 75.12, while the products alone come to
    // 35.12, so the payment tests see the first payment cut.
    Json sale = Json::parse(R"({
        "id": 77, "cashier": {"id": 3}, "total": "99.50",
        "sale_items": [
            {"item_type": "Product", "item_id": 101, "item_name": "CAFÉ & LEITE <500g>", "qty": "2",
             "price": "12.5", "discount": "0", "subtotal": "25.00"},
            {"item_type": "Service", "item_id": 7, "item_name": "CORTE", "qty": "1", "price": "40.00",
             "discount": "0", "subtotal": "40.00"},
            {"item_type": "Product", "item_id": 102, "item_name": "SHAMPOO", "qty": "0.375",
             "price": "30.999", "discount": "1.5", "subtotal": "10.12"}
        ],
        "sale_payments": [
            {"amount": "50.00", "payment_method_id": 1, "payment_method_sefaz_id": "1"},
            {"amount": "25.12", "payment_method_id": 4, "payment_method_sefaz_id": "03"}
        ]})");
    // Set after parsing so a null customer gives a counter sale with no dest data.
    sale["customer"] = customer;
    return Sale::fromJson(sale);
}

// Product 100 is never sold, and 102 comes before 101, so the build must find products by id
// rather than by position. The service, 7, has no record at all. Tests rely on 101 being the last
// entry.
QList<Product> catalogue() {
    return productsFromJsonArray(Json::parse(R"([
        {"id": 100, "name": "OUTRO", "ncm_id": "00000000"},
        {"id": 102, "name": "SHAMPOO", "ncm_id": "33051000", "cfop": "5405", "unit_id": "UN", "origin_id": 0,
         "csosn_id": "500", "pis_id": "04", "cofins_id": "04"},
        {"id": 101, "name": "CAFÉ", "ncm_id": "09012100", "cfop": "5102", "unit_id": "KG", "origin_id": 2,
         "csosn_id": "102", "pis_id": "49", "cofins_id": "49"}])"));
}

// Env 2 builds the test-environment documents and env 1 the production ones, as the golden file
// names pair them.
Company company(qint64 envId) {
    return Company::fromJson(Json{{"id", 9},
                                  {"env_id", envId},
                                  {"state", "SP"},
                                  {"sat_sign_ac", "SGN+ASSINATURA/AC=="},
                                  {"federal_tax_id", "11.222.333/0001-81"},
                                  {"state_tax_id", "111.222.333.444"}});
}

// Reads the expected document byte for byte from the folder the build passes as GOLDEN_DIR.
std::string golden(const std::string& name) {
    return testsupport::readFile(std::filesystem::path(GOLDEN_DIR) / name);
}

class NfcServiceTest : public ::testing::Test {
protected:
    // Without this override every production case would be refused for lacking the software house
    // CNPJ.
    void SetUp() override {
        AppSettings::setOverride(AppSetting::SoftwareHouseCnpj, QString::fromLatin1(kSoftwareHouse));
        // A comma locale must not leak into the fiscal amounts.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    // Both the override and the default locale are process-wide, so they are reset here to keep
    // them out of later tests.
    void TearDown() override {
        AppSettings::clearOverrides();
        QLocale::setDefault(QLocale::c());
    }
};

// One golden comparison: the file holding the expected document, the company's environment and the
// backend's customer object.
struct GoldenCase {
    const char* file;
    qint64 envId;
    Json customer;
};

// Covers CPF, CNPJ and counter customers in both environments. The test counter sale has a
// customer with a null tax id, while the production one has no customer at all.
TEST_F(NfcServiceTest, SaleXmlMatchesTheGoldenDocumentsAndPassesTheSatLibraryCheck) {
    const Json cpf = {{"id", 5}, {"short_name", "Maria José"}, {"federal_tax_id", "123.456.789-09"}};
    const Json cnpj = {{"id", 6}, {"short_name", "Padaria Sol"}, {"federal_tax_id", "12.345.678/0001-95"}};
    const Json counter = {{"id", 1}, {"short_name", "VENDA BALCÃO"}, {"federal_tax_id", nullptr}};
    const GoldenCase cases[] = {
        {"sale_test_cpf.xml", 2, cpf},         {"sale_test_cnpj.xml", 2, cnpj},
        {"sale_test_counter.xml", 2, counter}, {"sale_production_cpf.xml", 1, cpf},
        {"sale_production_cnpj.xml", 1, cnpj}, {"sale_production_counter.xml", 1, nullptr},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string xml =
            NfcService::saleXml(sampleSale(c.customer), catalogue(), company(c.envId)).toStdString();
        EXPECT_EQ(xml, golden(c.file));

        // The repair runs on a copy, so the comparison above sees the document as built. Only the
        // repaired text is handed to the library's verification.
        std::string repaired = xml;
        Movanelib::Api::repairFiscalXml(repaired);
        const auto check = Movanelib::Verify::verifySaleXml(repaired);
        EXPECT_TRUE(check.passed) << check.message;
    }
}

TEST_F(NfcServiceTest, ControlCharactersOfNamesNeverReachTheCfe) {
    // The customer name ends in ESC and a newline, so only "Ana" should survive, upper-cased.
    Sale sale = sampleSale(Json{{"id", 5}, {"short_name", "Ana\x1b\n"}, {"federal_tax_id", "12345678909"}});
    sale.sale_items[0].item_name = QStringLiteral("CAFE\x1bp0\x19\x19 \u0085LEITE\n");
    const std::string xml = NfcService::saleXml(sale, catalogue(), company(1)).toStdString();
    // ESC, the two \x19, U+0085 and the trailing newline are dropped, while the "p0" after ESC and
    // the plain space stay, giving "CAFEp0 LEITE".
    EXPECT_NE(xml.find("<xProd>CAFEp0 LEITE</xProd>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<xNome>ANA</xNome>"), std::string::npos) << xml;
    std::string repaired = xml;
    Movanelib::Api::repairFiscalXml(repaired);
    const auto check = Movanelib::Verify::verifySaleXml(repaired);
    EXPECT_TRUE(check.passed) << check.message;
}

TEST_F(NfcServiceTest, ConsumerDocumentIsReadByItsNumberOfDigits) {
    struct Case {
        Json document;
        const char* dest;
    };
    // Punctuation is stripped before the digits are counted: 11 digits give a CPF and 14 a CNPJ.
    // With 10 or 12 digits, an empty text or null, the consumer is left out, with an empty CPF and
    // no xNome.
    const Case cases[] = {
        {"12345678909", "<dest><CPF>12345678909</CPF><xNome>ANA</xNome></dest>"},
        {"123.456.789-09", "<dest><CPF>12345678909</CPF><xNome>ANA</xNome></dest>"},
        {"12345678000195", "<dest><CNPJ>12345678000195</CNPJ><xNome>ANA</xNome></dest>"},
        {"12.345.678/0001-95", "<dest><CNPJ>12345678000195</CNPJ><xNome>ANA</xNome></dest>"},
        {"1234567890", "<dest><CPF></CPF></dest>"},
        {"123456789012", "<dest><CPF></CPF></dest>"},
        {"", "<dest><CPF></CPF></dest>"},
        {nullptr, "<dest><CPF></CPF></dest>"},
    };
    for (const Case& c : cases) {
        Sale sale = sampleSale(Json{{"id", 5}, {"short_name", "Ana"}, {"federal_tax_id", c.document}});
        EXPECT_EQ(XmlParserService::hashToXmlString(NfcService::dest(sale)).toStdString(), c.dest)
            << c.document;
    }
}

// What the device multiplies must be the price itself: 0.375 × 30.999 is 11.62, 0.375 × 31.00 is 11.63.
TEST_F(NfcServiceTest, UnitPricesKeepTheirThirdDecimalWhenTheyHaveOne) {
    // Two decimals unless a third is needed after rounding to three: 1.2345 becomes 1.235 and
    // 19.9949 becomes 19.995. 2.0001 rounds to 2.000 and so shows 2.00, and 0 shows 0.00.
    const std::pair<double, const char*> cases[] = {{12.5, "12.50"},     {30.999, "30.999"}, {31, "31.00"},
                                                    {0.125, "0.125"},    {1.2345, "1.235"},  {2.0001, "2.00"},
                                                    {19.9949, "19.995"}, {0, "0.00"}};
    for (const auto& [price, written] : cases) {
        Sale sale = sampleSale(nullptr);
        sale.sale_items[0].price = price;
        const std::string xml = NfcService::saleXml(sale, catalogue(), company(2)).toStdString();
        const std::size_t start = xml.find("<vUnCom>") + 8;
        EXPECT_EQ(xml.substr(start, xml.find("</vUnCom>") - start), written) << price;
    }
}

// The product record has no rates, bases or credits: only the codes that need none can go out.
TEST_F(NfcServiceTest, TaxGroupsFollowTheCodesAndCodesTheProductRecordCannotCarryAreRefused) {
    // For each case the CSOSN and the PIS and COFINS codes given to product 101. A null member
    // means the code is missing.
    struct Case {
        Json csosn;
        Json pis;
        Json cofins;
        const char* written; // the tax groups, or the start of the refusal
    };
    // CSOSN 102, 300, 400 and 500 are accepted, each written inside an ICMSSN102 group. PIS and
    // COFINS 49 go to the SN group, and 04, 06, 07, 08 and 09 to the NT group. Codes needing rates
    // (01, 03, 05, 99), an unpadded "4" and a missing code are refused with a message that names
    // the product and its id.
    const Case cases[] = {
        {"102", "49", "49",
         "<ICMS><ICMSSN102><Orig>2</Orig><CSOSN>102</CSOSN></ICMSSN102></ICMS>"
         "<PIS><PISSN><CST>49</CST></PISSN></PIS><COFINS><COFINSSN><CST>49</CST></COFINSSN></COFINS>"},
        {"300", "04", "09",
         "<CSOSN>300</CSOSN></ICMSSN102></ICMS>"
         "<PIS><PISNT><CST>04</CST></PISNT></PIS><COFINS><COFINSNT><CST>09</CST></COFINSNT></COFINS>"},
        {"400", "06", "08", "<CSOSN>400</CSOSN></ICMSSN102></ICMS><PIS><PISNT><CST>06</CST></PISNT>"},
        {"500", "07", "49",
         "<CSOSN>500</CSOSN></ICMSSN102></ICMS>"
         "<PIS><PISNT><CST>07</CST></PISNT></PIS><COFINS><COFINSSN><CST>49</CST></COFINSSN></COFINS>"},
        {"101", "49", "49",
         "O CSOSN 101 do produto CAFÉ & LEITE <500g> (código 101) pede dados que o cadastro do produto não "
         "tem"},
        {"201", "49", "49", "O CSOSN 201 do produto"},
        {"900", "49", "49", "O CSOSN 900 do produto"},
        {"", "49", "49", "O produto CAFÉ & LEITE <500g> (código 101) não tem CSOSN"},
        {nullptr, "49", "49", "O produto CAFÉ & LEITE <500g> (código 101) não tem CSOSN"},
        {"102", "01", "49",
         "O CST de PIS 01 do produto CAFÉ & LEITE <500g> (código 101) pede alíquota e base de cálculo, que o "
         "cadastro do produto não tem"},
        {"102", "05", "05", "O CST de PIS 05 do produto"},
        {"102", "49", "05", "O CST de COFINS 05 do produto"},
        {"102", "49", "99",
         "O CST de COFINS 99 do produto CAFÉ & LEITE <500g> (código 101) pede alíquota e base de cálculo, "
         "que o cadastro do produto não tem"},
        {"102", "03", "03", "O CST de PIS 03 do produto"},
        {"102", "4", "4", "O CST de PIS 4 do produto"},
        {"102", nullptr, "49", "O produto CAFÉ & LEITE <500g> (código 101) não tem CST de PIS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        QList<Product> products = catalogue();
        // Product 101's fixed fields; the three codes are filled in per case below.
        Json changed = Json::parse(R"({"id": 101, "ncm_id": "09012100", "cfop": "5102", "unit_id": "KG",
                                       "origin_id": 2})");
        changed["csosn_id"] = c.csosn;
        changed["pis_id"] = c.pis;
        changed["cofins_id"] = c.cofins;
        // Replaces 101, which the catalogue lists last.
        products.last() = Product::fromJson(changed);
        // Accepted cases give tax XML, which starts with '<'; refused cases give the start of a
        // refusal message.
        const bool refused = c.written[0] != '<';
        // An accepted build must contain the groups and pass the library's check. A refusal must
        // come as a FiscalError whose message starts with the expected text.
        try {
            const std::string xml =
                NfcService::saleXml(sampleSale(nullptr), products, company(2)).toStdString();
            EXPECT_FALSE(refused) << xml;
            EXPECT_NE(xml.find(c.written), std::string::npos) << xml;
            std::string repaired = xml;
            Movanelib::Api::repairFiscalXml(repaired);
            const auto check = Movanelib::Verify::verifySaleXml(repaired);
            EXPECT_TRUE(check.passed) << check.message;
        } catch (const FiscalError& error) {
            EXPECT_TRUE(refused) << error.what();
            EXPECT_TRUE(error.message().startsWith(QString::fromUtf8(c.written))) << error.what();
        }
    }
}

TEST_F(NfcServiceTest, ProductMissingFromTheCatalogueFailsTheBuild) {
    QList<Product> products = catalogue();
    // Leaves the sold product 101 without fiscal codes, so the build must throw and name it.
    products.removeLast(); // product 101
    try {
        NfcService::saleXml(sampleSale(nullptr), products, company(2));
        FAIL() << "built a CF-e without the fiscal codes of product 101";
    } catch (const FiscalError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("101"))) << error.what();
    }
}

TEST_F(NfcServiceTest, ServicesAloneGiveACfeWithoutItemsThatTheSatLibraryRefuses) {
    Sale sale = sampleSale(nullptr);
    // Index 2 is removed first so that index 0 still names the first product, leaving only the
    // service. An empty catalogue is then enough to build.
    sale.sale_items.removeAt(2);
    sale.sale_items.removeAt(0);
    // The build itself succeeds; the document has no det, and only the library's check refuses it.
    const std::string xml = NfcService::saleXml(sale, {}, company(2)).toStdString();
    EXPECT_EQ(xml.find("<det"), std::string::npos);
    EXPECT_FALSE(Movanelib::Verify::verifySaleXml(xml).passed);
}

TEST_F(NfcServiceTest, PaymentCodesGetALeadingZeroOnlyWhenShort) {
    // The "4" code is padded to "04" while "17" stays, the payment with no code gets an empty cMP,
    // and 0.005 is written 0.01.
    const QList<SalePayment> payments = salePaymentsFromJsonArray(Json::parse(R"([
        {"amount": "1", "payment_method_sefaz_id": "4"}, {"amount": "2.5", "payment_method_sefaz_id": "17"},
        {"amount": "0.005"}])"));
    // The 1000 cents of products exceed the 3.51 paid, so no payment is cut here.
    EXPECT_EQ(XmlParserService::hashToXmlString(NfcService::payments(payments, 1000)).toStdString(),
              "<pgto><MP><cMP>04</cMP><vMP>1.00</vMP></MP><MP><cMP>17</cMP><vMP>2.50</vMP></MP>"
              "<MP><cMP></cMP><vMP>0.01</vMP></MP></pgto>");
}

// A CF-e holds the products only: its payments stop at their total, so it shows no change for
// the services paid in the same sale.
TEST_F(NfcServiceTest, PaymentsCoverTheProductsTotalInOrderCuttingTheLast) {
    // amounts is a JSON array of payment amounts, products the products total in cents, and
    // written the expected "code:amount" pairs joined by spaces.
    struct Case {
        const char* amounts;
        qint64 products;
        const char* written;
    };
    // Tracing 35.12: 50.00 alone covers it, so it is cut to 35.12. 20 + 10 leaves 5.12 for the
    // third payment. 20 + 15.12 reaches the total exactly, so the third payment is dropped.
    const Case cases[] = {
        {R"(["50.00", "25.12"])", 3512, "01:35.12"},
        {R"(["20.00", "10.00", "30.00"])", 3512, "01:20.00 02:10.00 03:5.12"},
        {R"(["20.00", "15.12", "30.00"])", 3512, "01:20.00 02:15.12"},
        {R"(["10.00"])", 3512, "01:10.00"},     // short of the total: as paid
        {R"(["10.00", "5.00"])", 0, "01:0.00"}, // nothing to cover still names how it was paid
    };
    for (const Case& c : cases) {
        Json payments = Json::array();
        int code = 0;
        // The payments get the codes 1, 2, 3 in order, which come out padded as 01, 02, 03.
        for (const Json& amount : Json::parse(c.amounts))
            payments.push_back({{"amount", amount}, {"payment_method_sefaz_id", std::to_string(++code)}});
        const Json pgto = NfcService::payments(salePaymentsFromJsonArray(payments), c.products);
        std::string written;
        // The first child of each MP is cMP and the second vMP.
        for (const Json& mp : pgto["children"])
            written += (written.empty() ? "" : " ") + mp["children"][0]["text"].get<std::string>() + ":" +
                       mp["children"][1]["text"].get<std::string>();
        EXPECT_EQ(written, c.written) << c.amounts;
    }
}

TEST_F(NfcServiceTest, ProductsTotalIsWhatTheDeviceAddsUpFromTheWrittenValues) {
    // 2 × 12.50 + (0.375 × 30.999 = 11.624625, 11.62) − 1.50; the haircut stays out.
    EXPECT_EQ(NfcService::productsCents(sampleSale(nullptr)), 2500 + 1162 - 150);
    // A fresh copy, so only the third item's quantity changes in the cases below.
    Sale sale = sampleSale(nullptr);
    sale.sale_items[2].qty = 0.3333333; // written 0.3333: 0.3333 × 30.999 = 10.3319667, 10.33
    EXPECT_EQ(NfcService::productsCents(sale), 2500 + 1033 - 150);
    sale.sale_items[2].qty = 0.5; // 15.4995 rounds half up to 15.50
    EXPECT_EQ(NfcService::productsCents(sale), 2500 + 1550 - 150);
}

// The device totals each item as quantity × price in exact units; an item or a sum beyond the
// 64-bit units would be written wrapped, so the document is refused before it is sent.
TEST_F(NfcServiceTest, AmountsBeyondTheSixtyFourBitUnitsRefuseTheDocument) {
    // Each case sets one product's quantity and price and the single payment, and gives the
    // expected qCom and vUnCom, or nullptr when the document must be refused.
    const struct {
        const char* name;
        const char* qty;
        const char* price;
        const char* paid;
        const char* written; // qCom and vUnCom; nullptr: refused
    } cases[] = {
        {"at the limit", "1", "922337203685.477", "922337203685.48", "1.0000 922337203685.477"},
        {"one unit past it", "1", "922337203685.478", "922337203685.48", nullptr},
        {"a large quantity at it", "1000000", "922337.203", "922337203000", "1000000.0000 922337.203"},
        {"a large quantity past it", "1000000", "922337.204", "922337204000", nullptr},
        {"a trillion reais", "1", "1000000000000.00", "1000000000000.00", nullptr},
        {"a quantity past the units themselves", "1e300", "1", "1", nullptr},
        {"a payment past them", "1", "10", "1e300", nullptr},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        Sale sale = sampleSale(nullptr);
        // The values are parsed from text so that the limit cases hold exactly the digits listed.
        sale.sale_items[0].qty = parseDecimal(std::string_view(each.qty));
        sale.sale_items[0].price = parseDecimal(std::string_view(each.price));
        // Drops the second product and the second payment, leaving one product, the service and
        // one payment to judge.
        sale.sale_items.removeAt(2);
        sale.sale_payments[0].amount = parseDecimal(std::string_view(each.paid));
        sale.sale_payments.removeAt(1);
        if (!each.written) {
            try {
                NfcService::saleXml(sale, catalogue(), company(2));
                ADD_FAILURE() << "a CF-e went out with an amount beyond the units";
            } catch (const FiscalError& error) {
                EXPECT_EQ(error.message(),
                          QStringLiteral("A venda tem um valor que passa do limite do cupom fiscal"));
            }
            continue;
        }
        // An accepted case must show its quantity with four decimals and the price as given.
        const QString xml = NfcService::saleXml(sale, catalogue(), company(2));
        const QStringList written = QString::fromStdString(each.written).split(QLatin1Char(' '));
        EXPECT_TRUE(
            xml.contains(QStringLiteral("<qCom>%1</qCom><vUnCom>%2</vUnCom>").arg(written[0], written[1])))
            << xml.toStdString();
    }
}

// The same key gives a different document in each environment, and each is compared to its own
// golden file.
TEST_F(NfcServiceTest, CancellationXmlMatchesTheGoldenDocuments) {
    const QString key = QStringLiteral("35201208238299000129599000001230000123456789");
    EXPECT_EQ(NfcService::cancelXml(key, company(2)).toStdString(), golden("cancel_test.xml"));
    EXPECT_EQ(NfcService::cancelXml(key, company(1)).toStdString(), golden("cancel_production.xml"));
}

TEST_F(NfcServiceTest, ProductionDocumentsNeedTheSoftwareHouseCnpj) {
    const QString key = QStringLiteral("35201208238299000129599000001230000123456789");
    // An empty setting, a 13-digit number and a non-number are each refused for both the
    // production sale and the production cancellation.
    for (const char* setting : {"", "1234567800019", "CNPJ"}) {
        AppSettings::setOverride(AppSetting::SoftwareHouseCnpj, QString::fromLatin1(setting));
        for (const auto& build : std::initializer_list<std::function<QString()>>{
                 [] { return NfcService::saleXml(sampleSale(nullptr), catalogue(), company(1)); },
                 [&key] { return NfcService::cancelXml(key, company(1)); }}) {
            try {
                build();
                ADD_FAILURE() << "a production document went out with the software house CNPJ \"" << setting
                              << '"';
            } catch (const FiscalError& error) {
                EXPECT_EQ(error.message(), QStringLiteral("CNPJ da software house não configurado"));
            }
        }
        // The test environment carries the published test CNPJ instead.
        EXPECT_NO_THROW(NfcService::saleXml(sampleSale(nullptr), catalogue(), company(2)));
    }
    // A punctuated setting is accepted and written as its 14 digits.
    AppSettings::setOverride(AppSetting::SoftwareHouseCnpj, QStringLiteral("22.333.444/0001-55"));
    EXPECT_TRUE(
        NfcService::cancelXml(key, company(1)).contains(QStringLiteral("<CNPJ>22333444000155</CNPJ>")));
}

TEST_F(NfcServiceTest, InfoOfAReturnedCfeKeepsItsTextAndReadsNumberCashRegisterEmissionAndTotal) {
    // Fixes the clock, so a missing emission time could not pass for the expected one by chance.
    const testsupport::FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 30)));
    const QString xml =
        QString::fromUtf8("<CFe><infCFe "
                          "Id=\"CFe35201208238299000129599000001230000123456789\"><ide><cUF>"
                          "35</cUF><numeroCaixa>001</numeroCaixa>"
                          "<nCFe>000123</nCFe><dEmi>20261213</dEmi><hEmi>091530</hEmi></ide>"
                          "<emit><xNome>Açaí & Cia</xNome></emit><total><vCFe>143.80</vCFe></total>"
                          "</infCFe></CFe>")
            .replace(QStringLiteral("& "), QStringLiteral("&amp; "));
    // getInfo takes the document as base64 of its UTF-8 bytes and keeps the decoded text as xml.
    const auto info = NfcService::getInfo(QString::fromLatin1(xml.toUtf8().toBase64()));

    ASSERT_TRUE(info);
    EXPECT_EQ(info->xml, xml);
    EXPECT_EQ(info->invoiceNumber, QStringLiteral("000123"));
    // The series is read from numeroCaixa. The emission 2026-12-13 09:15:30 on the device's clock
    // is 12:15:30 UTC, and the key is the Id without its "CFe" prefix.
    EXPECT_EQ(info->invoiceSerie, QStringLiteral("001"));
    EXPECT_EQ(info->emissionAt, QDateTime(QDate(2026, 12, 13), QTime(12, 15, 30), Qt::UTC));
    EXPECT_EQ(info->accessKey, QStringLiteral("35201208238299000129599000001230000123456789"));
    EXPECT_EQ(info->totalCents, 14380);
}

// The device writes its Brasília wall clock: a terminal left in UTC, or one east of it, reads the
// same instant from it as one in Brasília, and shows the wall clock the document bears.
TEST_F(NfcServiceTest, TheDevicesTimeIsOneInstantWhateverThisComputersZone) {
    const QString cfe = QStringLiteral(
        "<CFe><infCFe Id=\"CFe35261211222333000181590000123450000421234567\"><ide><dEmi>20261213</dEmi>"
        "<hEmi>231530</hEmi></ide></infCFe></CFe>");
    // The outer dEmi, 20261201, must be passed over: the time comes from the ide block, like in
    // the CF-e.
    const QString cancellation = QStringLiteral(
        "<CFeCanc><infCFe chCanc=\"CFe35261211222333000181590000123450000421234567\"><dEmi>20261201</dEmi>"
        "<ide><dEmi>20261213</dEmi><hEmi>231530</hEmi></ide></infCFe></CFeCanc>");
    // 23:15:30 on the 13th on the device's clock is 02:15:30 UTC on the 14th.
    const QDateTime instant(QDate(2026, 12, 14), QTime(2, 15, 30), Qt::UTC);
    for (const char* zone : {"America/Sao_Paulo", "UTC", "Asia/Tokyo", "America/Los_Angeles"}) {
        SCOPED_TRACE(zone);
        const testsupport::ComputerZone computer(zone);
        EXPECT_EQ(NfcService::issuedAt(cfe), instant);
        EXPECT_EQ(NfcService::issuedAt(cancellation), instant);
        const auto info = NfcService::readCfe(cfe);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->emissionAt, instant);
        // The shown wall clock is the document's own, not the computer zone's.
        EXPECT_EQ(info->emissionAt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                  QStringLiteral("13/12/2026 23:15:30"));
    }
}

TEST_F(NfcServiceTest, EmissionOfACfeWithoutAReadableDateAndTimeIsWhenItWasRead) {
    const testsupport::FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 30)));
    // A date alone, a time alone, a dashed date and a short time each fall back to the fixed
    // clock's time.
    for (const char* ide :
         {"<dEmi>20261213</dEmi>", "<hEmi>091530</hEmi>", "<dEmi>2026-12-13</dEmi><hEmi>091530</hEmi>",
          "<dEmi>20261213</dEmi><hEmi>9:15</hEmi>"}) {
        const auto info = NfcService::readCfe(
            QStringLiteral("<CFe><infCFe><ide>%1</ide></infCFe></CFe>").arg(QString::fromLatin1(ide)));
        ASSERT_TRUE(info) << ide;
        EXPECT_EQ(info->emissionAt, clock.now()) << ide;
    }
}

TEST_F(NfcServiceTest, InfoRefusesDocumentsThatAreNoCfe) {
    // An empty text, a non-XML text, a cancellation document and a CF-e without ide are all
    // refused.
    for (const char* text :
         {"", "not xml", "<CFeCanc><infCFe><ide/></infCFe></CFeCanc>", "<CFe><infCFe/></CFe>"})
        EXPECT_FALSE(NfcService::getInfo(QString::fromLatin1(QByteArray(text).toBase64()))) << text;
}

} // namespace
