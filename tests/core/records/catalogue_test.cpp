/*
 * Checks how catalogue and company records read backend JSON. It covers the key names and value
 * kinds each record accepts, and what a null or absent key gives. It also covers how a price text
 * is rounded to cents and how the array readers work. Fixtures are edited case by case with
 * withChanges, and errors are checked for the key they name.
 */
#include "core/records/catalogue_price.h"
#include "core/records/company.h"
#include "core/records/product.h"
#include "core/records/professional.h"
#include "core/records/service.h"

#include "record_fixture.h"
#include "support/print_money.h"

namespace {

// The product fixture gives available and amount as texts and origin_id as a number.
const char* const kProduct =
    R"({"id": 7, "available": "3.5", "name": "Pão", "amount": "10.00", "origin_id": 0,
    "photos": null, "ncm_id": "19059090", "cfop": "5102", "unit_id": "UN", "csosn_id": "102", "pis_id": "49",
    "cofins_id": "49", "capture_weight_on_scale": false})";

// The service fixture uses its own key names, such as ncm, measurement_id and photo_url, and gives
// origin_id as text.
const char* const kService =
    R"({"id": 8, "available": 1, "name": "Corte", "amount": "45.00", "origin_id": "0",
    "photo_url": null, "ncm": "00", "cfop": "5933", "measurement_id": "UN", "csosn_id": "102", "pis_id": "49",
    "cofins_id": "49", "courtesy_id": null})";

const char* const kCompany = R"({"id": 1, "name": "Loja", "env_id": 2, "sat_sign_ac": "sig",
    "federal_tax_id": "11222333000181", "state_tax_id": "111", "printer_model": "MP-4200", "state": "SP",
    "csc_id": 1, "csc_token": "tok", "nfe_activated": true, "auto_issue": false, "sat_activation_code": "code",
    "sat_model": "MOVANE", "primary_color": "#00374B", "logo_url": "https://x/logo.png"})";

TEST(CatalogueTest, ProductAvailableTakesNumbersAndDecimalTexts) {
    const struct {
        const char* changes;
        std::optional<double> available;
    } cases[] = {
        {R"({"available": "3.5"})", 3.5},
        {R"({"available": 4})", 4.0},
        {R"({"available": 2.25})", 2.25},
        {R"({"available": "abc"})", std::nullopt},
        {R"({"available": "3,5"})", std::nullopt},
        {R"({"available": null})", std::nullopt},
        {R"({"available": "<missing>"})", std::nullopt},
    };
    // available takes a number or a dot-decimal text. A comma decimal, other text, null or
    // "<missing>" gives no value.
    for (const auto& c : cases)
        EXPECT_EQ(Product::fromJson(withChanges(kProduct, c.changes)).available, c.available) << c.changes;
    // A bool is not one of those kinds, so it throws instead of giving no value.
    expectReadError([] { Product::fromJson(withChanges(kProduct, R"({"available": true})")); }, "available",
                    "bool");
}

TEST(CatalogueTest, ProductAndServiceReadTheirOwnKeys) {
    const Product product = Product::fromJson(Json::parse(kProduct));
    // Product's origin_id is an integer, while Service's is text.
    EXPECT_EQ(product.origin_id, 0);
    EXPECT_EQ(product.ncm_id, QStringLiteral("19059090"));
    EXPECT_EQ(product.amount, QStringLiteral("10.00"));
    EXPECT_EQ(product.photos, std::nullopt);
    EXPECT_EQ(product.capture_weight_on_scale, false);
    const Service service = Service::fromJson(Json::parse(kService));
    EXPECT_EQ(service.origin_id, QStringLiteral("0"));
    EXPECT_EQ(service.ncm, QStringLiteral("00"));
    EXPECT_EQ(service.measurement_id, QStringLiteral("UN"));
    EXPECT_EQ(service.available, 1);
    EXPECT_EQ(service.courtesy_id, std::nullopt);
}

// A price goes to the cent once, from the text the backend sends: the double nearest to
// "32.904999999999999" has 32.905 as its shortest text, which would be 32,91.
TEST(CatalogueTest, AProductOrServicePriceIsItsTextRoundedOnceToTheCent) {
    const struct {
        const char* changes;
        std::optional<Money> price;
    } cases[] = {
        {R"({"amount": "32.904999999999999"})", Money::fromUnits(3290)},
        {R"({"amount": "32.905"})", Money::fromUnits(3291)},
        {R"({"amount": "10"})", Money::fromUnits(1000)},
        {R"({"amount": "a consultar"})", std::nullopt},
        {R"({"amount": null})", std::nullopt},
    };
    // One text gives the same cents for a product and a service. "32.905" rounds up to 3291 and
    // "10" becomes 1000, while a non-number text or null gives no price.
    for (const auto& c : cases) {
        EXPECT_EQ(cataloguePrice(Product::fromJson(withChanges(kProduct, c.changes)).amount), c.price)
            << c.changes;
        EXPECT_EQ(cataloguePrice(Service::fromJson(withChanges(kService, c.changes)).amount), c.price)
            << c.changes;
    }
}

TEST(CatalogueTest, CompanyReadsFiscalSettingsAndAccessors) {
    const Company company = Company::fromJson(Json::parse(kCompany));
    EXPECT_EQ(company.env_id, 2);
    EXPECT_EQ(company.state, QStringLiteral("SP"));
    EXPECT_EQ(company.nfe_activated, true);
    EXPECT_EQ(company.auto_issue, false);
    EXPECT_EQ(company.satModel(), QStringLiteral("MOVANE"));
    EXPECT_EQ(company.primaryColor(), QStringLiteral("#00374B"));
    EXPECT_EQ(company.logoUrl(), QStringLiteral("https://x/logo.png"));
    // Every company key is optional, so an empty object reads as a default Company.
    const Company empty = Company::fromJson(Json::object());
    EXPECT_EQ(empty, Company{});
}

TEST(CatalogueTest, StrictKindsPerRecord) {
    // Each record refuses a value of the wrong JSON kind, even one that converts exactly. Examples
    // are 7.0 for an integer id, 1 for a flag, "0" where a number is wanted and 0 where a text is.
    // A company that is not an object fails at "record".
    const struct {
        const char* label;
        std::function<void()> read;
        const char* place;
    } cases[] = {
        {"product id 7.0", [] { Product::fromJson(withChanges(kProduct, R"({"id": 7.0})")); }, "id"},
        {"product origin text", [] { Product::fromJson(withChanges(kProduct, R"({"origin_id": "0"})")); },
         "origin_id"},
        {"product amount number", [] { Product::fromJson(withChanges(kProduct, R"({"amount": 10.0})")); },
         "amount"},
        {"product weight text",
         [] { Product::fromJson(withChanges(kProduct, R"({"capture_weight_on_scale": "false"})")); },
         "capture_weight_on_scale"},
        {"service origin number", [] { Service::fromJson(withChanges(kService, R"({"origin_id": 0})")); },
         "origin_id"},
        {"service available 1.0", [] { Service::fromJson(withChanges(kService, R"({"available": 1.0})")); },
         "available"},
        {"company env text", [] { Company::fromJson(withChanges(kCompany, R"({"env_id": "1"})")); },
         "env_id"},
        {"company flag number", [] { Company::fromJson(withChanges(kCompany, R"({"auto_issue": 1})")); },
         "auto_issue"},
        {"company csc 1.0", [] { Company::fromJson(withChanges(kCompany, R"({"csc_id": 1.0})")); }, "csc_id"},
        {"professional id text", [] { Professional::fromJson(Json::parse(R"({"id": "3"})")); }, "id"},
        {"professional email number", [] { Professional::fromJson(Json::parse(R"({"email": 1})")); },
         "email"},
        {"company not an object", [] { Company::fromJson(Json::parse("[]")); }, "record"},
    };
    for (const auto& c : cases)
        expectReadError(c.read, c.place, c.label);
}

TEST(CatalogueTest, ListReaders) {
    EXPECT_EQ(productsFromJsonArray(Json::array({Json::parse(kProduct)}))[0].id, 7);
    EXPECT_EQ(servicesFromJsonArray(Json::array({Json::parse(kService)}))[0].id, 8);
    EXPECT_EQ(companiesFromJsonArray(Json::array({Json::parse(kCompany)}))[0].id, 1);
    // Each professional row may leave out keys the other has: one gives only a name, the other
    // only a username.
    const auto professionals = professionalsFromJsonArray(
        Json::parse(R"([{"id": 2, "name": "Bia"}, {"id": 3, "username": "cid"}])"));
    ASSERT_EQ(professionals.size(), 2);
    EXPECT_EQ(professionals[0].name, QStringLiteral("Bia"));
    EXPECT_EQ(professionals[1].username, QStringLiteral("cid"));
    // The array reader refuses an object given in place of an array.
    EXPECT_THROW(productsFromJsonArray(Json::parse(R"({"id": 7})")), RecordReadError);
}

} // namespace
