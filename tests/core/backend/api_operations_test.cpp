// Every backend operation against the stand-in: what goes on the wire (method, raw path and
// query, the four headers, the body bytes) and what the caller gets back.

#include "api_fixture.h"

#include "core/records/sale_identity.h"
#include "core/session/storage_service.h"

#include <functional>
#include <string>

namespace {

// State the cases pass on to each other, in table order.
struct Context {
    // Zero until the "checkCashier (open)" case reads it. Every later case that names the cashier
    // in its path or body uses it.
    qint64 cashierId = 0;
    // Id returned by postSales. The sale, invoice and cancel cases build their paths and bodies
    // from it.
    qint64 saleId = 0;
    // The full sale fetched by getSale. postIssueCfe starts from a copy of it, and cancelSale
    // receives it whole.
    Sale sale;
    // Token stored after sign-in. Each request's Authorization header is compared against it, and
    // postChangeCompany checks that the new stored token differs from it.
    std::string token;
};

// One table row: the expected method and target, the expected body, and the action that performs
// the call. The loop evaluates target and body before run, so they see Context only as earlier
// rows left it.
struct Case {
    const char* name;
    const char* method;
    std::function<std::string(const Context&)> target;
    std::function<std::string(const Context&)> body; // null: no body
    std::function<void(Context&)> run;               // calls the operation and checks its result
};

// Wraps a fixed string for rows whose target or body does not depend on Context. Only the pointer
// is captured, which holds for the string literals passed here.
std::function<std::string(const Context&)> is(const char* text) {
    return [text](const Context&) { return std::string(text); };
}
// Decimal text of an id, for splicing into expected paths and bodies.
std::string id(qint64 value) {
    return std::to_string(value);
}

// Local time with non-zero milliseconds. It serves as both start and end date of the list queries
// and as the CFe emission time, so expected texts show that milliseconds are sent.
const QDateTime kDay(QDate(2024, 3, 5), QTime(14, 22, 10, 123));
// Start and end of the posted appointment. In kAppointmentBody they appear as ISO text without a
// zone suffix, with kEnd's 500 ms kept as .500.
const QDateTime kStart(QDate(2024, 3, 6), QTime(10, 0, 0, 0));
const QDateTime kEnd(QDate(2024, 3, 6), QTime(10, 45, 0, 500));
// kDay as it must appear in a query: the space sent as %20, each colon as %3A, and the
// milliseconds kept.
const char* kDayQuery = "2024-03-05%2014%3A22%3A10.123";

// Values shared by the create and update customer rows. The short name holds quotes and a
// non-ASCII letter, so the expected bodies check JSON escaping and UTF-8 output.
ApiService::CustomerValues customerValues() {
    ApiService::CustomerValues values;
    values.shortName = QStringLiteral("Zé \"Barbeiro\"");
    values.federalTaxId = QStringLiteral("12345678909");
    values.email = QStringLiteral("ze@example.com");
    values.cityId = 3106200;
    values.stateId = 31;
    values.address = QStringLiteral("Rua da Bahia");
    values.zip = QStringLiteral("30160011");
    values.neighborhood = QStringLiteral("Centro");
    values.addressNumber = 12;
    values.channelId = 2;
    values.birthdate = QStringLiteral("1990-01-31");
    values.contributorType = QStringLiteral("9");
    return values;
}

// Body tail shared by create and update, after their differing leading keys. It shows fields the
// client adds beyond CustomerValues: the short name repeated as full_name, one empty phone number,
// country_id 1 and an empty complement.
const char* kCustomerTail =
    R"("full_name":"Zé \"Barbeiro\"","federal_tax_id":"12345678909","phones":[{"number":""}],)"
    R"("emails":[{"address":"ze@example.com"}],"city_id":3106200,"state_id":31,"country_id":1,)"
    R"("address":"Rua da Bahia","zip":"30160011","neighborhood":"Centro","address_number":12,)"
    R"("complement":"","channel_id":2,"birthdate":"1990-01-31"})";

// Expected postAppointment body: the arguments nested under "appointment", with status SCHEDULED
// although no argument carries a status.
const char* kAppointmentBody =
    R"({"appointment":{"professional_id":2,"note":"Retoque","customer_id":1,"status":"SCHEDULED",)"
    R"("service_id":1,"started_at":"2024-03-06T10:00:00.000","ended_at":"2024-03-06T10:45:00.500"}})";

// Records a failure for an error result but still returns a usable reference: the value, or a
// static default-constructed T. A failed call then lets the row continue with empty data instead
// of reading the value of an error result.
template <class T> const T& ok(const ApiResult<T>& result) {
    EXPECT_TRUE(result.ok()) << result.error().message.toStdString();
    // One instance per T, shared by all calls and only ever read through the const reference.
    static const T kEmpty{};
    return result.ok() ? result.value() : kEmpty;
}

class ApiOperationsTest : public ApiFixture {
protected:
    qint64 lastEntryId() {
        return m_server.withData(
            [](standin::BackendData& data) { return data.entries.back()["id"].get<qint64>(); });
    }
};

TEST_F(ApiOperationsTest, EveryOperationSendsItsExactRequestAndReadsItsAnswer) {
    // Gives every later request a session token and company.
    signIn();
    Context context;
    // The token that each Authorization header in the loop is expected to carry.
    context.token = stored(StorageService::kAuthToken).text()->toStdString();

    // Rows run in this order and depend on it. The cashier is opened before its id is read. The
    // sale is posted before it is fetched, issued and cancelled. The cashier is closed only after
    // its position, entries and sales are checked.
    const std::vector<Case> cases = {
        {"getProfessionals", "GET", is("/private/v1/users/list"), nullptr,
         [](Context&) {
             const auto list = ok(await(ApiService::getProfessionals()));
             ASSERT_EQ(list.size(), 3);
             EXPECT_EQ(list[0].name, QStringLiteral("Operador Demo"));
         }},
        {"forgetPassword", "POST", is("/auth/v1/authentications/forgot_password"),
         is(R"({"email":"operador@quorvel.com.br"})"),
         [](Context&) {
             EXPECT_TRUE(ok(await(ApiService::forgetPassword(QStringLiteral("operador@quorvel.com.br")))));
         }},
        {"changePassword", "POST", is("/private/v1/users/change_password"),
         is(R"({"password":"quorvel123","new_password":"nova senha&1"})"),
         [](Context&) {
             // The new password holds a space and an ampersand, and the expected body shows both
             // go unescaped in JSON.
             EXPECT_TRUE(ok(await(
                 ApiService::changePassword(QStringLiteral("quorvel123"), QStringLiteral("nova senha&1")))));
         }},
        {"checkCashier (none open)", "GET", is("/private/v1/cashiers/check_cashier"), nullptr,
         [](Context&) {
             const auto list = ok(await(ApiService::checkCashier()));
             ASSERT_EQ(list.size(), 1);
             // With no cashier open, the answer is still one record, whose id equals
             // CheckCashier::kNoOpenCashier, rather than an empty list.
             EXPECT_EQ(list[0].id, CheckCashier::kNoOpenCashier);
         }},
        {"postNewCashier", "POST", is("/private/v1/cashiers"), is(R"({"start_amount":100.0})"),
         [](Context&) { EXPECT_TRUE(ok(await(ApiService::postNewCashier(100)))); }},
        {"checkCashier (open)", "GET", is("/private/v1/cashiers/check_cashier"), nullptr,
         [](Context& c) {
             const auto list = ok(await(ApiService::checkCashier()));
             ASSERT_EQ(list.size(), 1);
             // value_or(0) leaves cashierId at zero when the id is absent, and the next check then
             // fails.
             c.cashierId = list[0].id.value_or(0);
             EXPECT_GT(c.cashierId, 0);
             // The amount comes back as two-decimal text: the 100 sent earlier reads "100.00".
             EXPECT_EQ(list[0].start_amount, QStringLiteral("100.00"));
         }},
        {"postNewStartAmount", "PUT",
         [](const Context& c) { return "/private/v1/cashiers/" + id(c.cashierId); },
         is(R"({"start_amount":120.5})"),
         [](Context& c) { EXPECT_TRUE(ok(await(ApiService::postNewStartAmount(c.cashierId, 120.5)))); }},
        {"getProducts", "GET", is("/private/v1/products/list"), nullptr,
         [](Context&) { EXPECT_EQ(ok(await(ApiService::getProducts())).size(), 13); }},
        {"getProductsLimit", "GET", is("/private/v1/products/list?paginates_per=11&page=1"), nullptr,
         [](Context&) { EXPECT_EQ(ok(await(ApiService::getProductsLimit())).size(), 11); }},
        {"getProductsFilter", "GET", is("/private/v1/products/list?search=de%20Argan"), nullptr,
         [](Context&) {
             // The space in the search goes out as %20 in the expected target.
             const auto list = ok(await(ApiService::getProductsFilter(QStringLiteral("de Argan"))));
             ASSERT_EQ(list.size(), 1);
             EXPECT_EQ(list[0].amount, QStringLiteral("45.00"));
         }},
        {"getProductBarCode", "GET", is("/private/v1/products/get_product_by_barcode?barcode=2000030000002"),
         nullptr,
         [](Context&) {
             // The barcode is passed as an integer and appears digit for digit in the query.
             const auto list = ok(await(ApiService::getProductBarCode(2000030000002)));
             ASSERT_EQ(list.size(), 1);
             EXPECT_EQ(list[0].capture_weight_on_scale, true);
             // This product is weighed on the scale, and its available stock keeps the fraction
             // 3.5.
             EXPECT_EQ(list[0].available, 3.5);
         }},
        {"getServices", "GET", is("/private/v1/services/list"), nullptr,
         [](Context&) { EXPECT_EQ(ok(await(ApiService::getServices())).size(), 4); }},
        {"getMymaterials", "GET", is("/materials"), nullptr,
         [](Context&) { EXPECT_EQ(ok(await(ApiService::getMymaterials())).size(), 3); }},
        {"postMaterials", "POST", is("/materials"),
         is(R"({"material":{"name":"Toalhas","initial_quantity":10,"minimum_quantity":2}})"),
         [](Context&) {
             // Name, initial and minimum quantity fill the body under "material" in that order.
             EXPECT_TRUE(ok(await(ApiService::postMaterials(QStringLiteral("Toalhas"), 10, 2))));
         }},
        {"postAdjusts", "POST", is("/private/v1/adjusts/101"),
         is(R"({"id":101,"reason":"Contagem","operator":"true","quantity":5,"status":"DONE"})"),
         [](Context&) {
             // The id 101 appears both in the path and in the body. The third argument goes out as
             // the text "true" under "operator", not a JSON boolean, and status is always DONE.
             EXPECT_TRUE(ok(
                 await(ApiService::postAdjusts(101, QStringLiteral("Contagem"), QStringLiteral("true"), 5))));
         }},
        {"postSales", "POST", is("/private/v1/pos"),
         [](const Context& c) {
             // Expected body: cashier_id is spliced in from Context, the integer discount 0 is
             // written as 0.0, and the items and payments arrays pass through as given.
             return R"({"customer_id":1,"total":82.4,"payment_condition":1,"subtotal":82.4,"discount":0.0,"cashier_id":)" +
                    id(c.cashierId) +
                    R"(,"salesman_id":2,"sale_items":[{"item_type":"Product","item_id":3,"price":49.9,"qty":0.5,)"
                    R"("discount":0.0,"subtotal":24.95},{"item_type":"Service","item_id":1,"price":57.45,"qty":1.0,)"
                    R"("discount":0.0,"subtotal":57.45}],"sale_payments":[{"payment_method_id":1,"amount":100.0,)"
                    R"("change":0,"parcels":"1"}]})";
         },
         [this](Context& c) {
             // Product at half quantity: 49.9 × 0.5 = 24.95. Adding the service's 57.45 gives the
             // 82.4 passed below as both total and subtotal.
             const Json items = Json::array({Json{{"item_type", "Product"},
                                                  {"item_id", 3},
                                                  {"price", 49.9},
                                                  {"qty", 0.5},
                                                  {"discount", 0.0},
                                                  {"subtotal", 24.95}},
                                             Json{{"item_type", "Service"},
                                                  {"item_id", 1},
                                                  {"price", 57.45},
                                                  {"qty", 1.0},
                                                  {"discount", 0.0},
                                                  {"subtotal", 57.45}}});
             // A single payment of 100.0 against the 82.4 total, with change 0 and parcels as
             // text.
             const Json payments = Json::array(
                 {Json{{"payment_method_id", 1}, {"amount", 100.0}, {"change", 0}, {"parcels", "1"}}});
             // The salesman is 2 and the cashier comes from Context. The returned sale's id feeds
             // every later sale row.
             c.saleId =
                 ok(await(ApiService::postSales(1, 82.4, 82.4, 0, c.cashierId, 2, items, payments))).id;
             EXPECT_GT(c.saleId, 0);
         }},
        {"getSale", "GET", [](const Context& c) { return "/private/v1/sales/" + id(c.saleId); }, nullptr,
         [](Context& c) {
             // Reads back what postSales stored: the total, the cashier from Context, both items
             // with the fractional quantity, and a customer short name the server resolves from
             // customer 1.
             c.sale = ok(await(ApiService::getSale(c.saleId)));
             EXPECT_EQ(c.sale.total, 82.4);
             EXPECT_EQ(c.sale.cashier_id, c.cashierId);
             ASSERT_EQ(c.sale.sale_items.size(), 2);
             EXPECT_EQ(c.sale.sale_items[0].qty, 0.5);
             EXPECT_EQ(c.sale.customer_short_name, QStringLiteral("Maria Oliveira"));
         }},
        {"saleShow", "GET", [](const Context& c) { return "/private/v1/sales/" + id(c.saleId); }, nullptr,
         [](Context& c) { EXPECT_EQ(ok(await(ApiService::saleShow(c.saleId))).id, c.saleId); }},
        {"getSales", "GET",
         [](const Context&) {
             // Without a salesman, the salesman_id key is still sent with an empty value. kDay is
             // used for both ends of the range.
             return std::string("/private/v1/sales/list?start_date=") + kDayQuery + "&end_date=" + kDayQuery +
                    "&salesman_id=";
         },
         nullptr,
         [](Context&) { EXPECT_TRUE(ok(await(ApiService::getSales(kDay, std::nullopt))).isEmpty()); }},
        {"getSales (salesman)", "GET",
         [](const Context&) {
             // With salesman 2, the same key carries the id.
             return std::string("/private/v1/sales/list?start_date=") + kDayQuery + "&end_date=" + kDayQuery +
                    "&salesman_id=2";
         },
         nullptr, [](Context&) { EXPECT_TRUE(ok(await(ApiService::getSales(kDay, 2))).isEmpty()); }},
        {"sendDanfe", "POST", is("/private/v1/nfces"),
         [](const Context& c) { return R"({"sale_id":)" + id(c.saleId) + "}"; },
         [](Context& c) {
             // The invoice answer is raw JSON. Only a 44-character access_key and an authorization
             // XML containing an nfeProc element are checked.
             const Json content = ok(await(ApiService::sendDanfe(c.saleId)));
             EXPECT_EQ(content.value("access_key", std::string()).size(), 44u);
             EXPECT_NE(content.value("authorization_xml", std::string()).find("<nfeProc"), std::string::npos);
         }},
        {"sendEmailNFE", "GET",
         [](const Context& c) {
             // The address's + and @ are percent-encoded in the expected query.
             return "/private/v1/nfces/print?sale_id=" + id(c.saleId) + "&email=cliente%2Bnfe%40example.com";
         },
         nullptr,
         [](Context& c) {
             EXPECT_TRUE(
                 ok(await(ApiService::sendEmailNFE(c.saleId, QStringLiteral("cliente+nfe@example.com")))));
         }},
        {"postIssueCfe", "PUT", is("/private/v1/pos/cfe_issue"),
         [](const Context& c) {
             // Invoice fields go out as set on the sale. emission_at is written space-separated
             // with milliseconds, and the non-ASCII text inside the XML is written as UTF-8.
             return R"({"sale_id":)" + id(c.saleId) +
                    R"(,"access_key":"35240311222333000181590000000000011234567890","authorization_xml":"<CFe>ção</CFe>",)"
                    R"("invoice_number":"123","invoice_serie":"1","emission_at":"2024-03-05 14:22:10.123"})";
         },
         [](Context& c) {
             // Works on a copy, so c.sale stays as fetched for cancelSale.
             Sale sale = c.sale;
             sale.access_key = QStringLiteral("35240311222333000181590000000000011234567890");
             sale.authorization_xml = QStringLiteral("<CFe>ção</CFe>");
             sale.invoice_number = QStringLiteral("123");
             sale.invoice_serie = QStringLiteral("1");
             sale.emission_at = kDay;
             EXPECT_EQ(ok(await(ApiService::postIssueCfe(sale))).value("status", std::string()), "ISSUED");
         }},
        {"getCashierPosition", "GET",
         [](const Context& c) { return "/private/v1/cashiers/" + id(c.cashierId); }, nullptr,
         [](Context& c) {
             const auto list = ok(await(ApiService::getCashierPosition(c.cashierId)));
             ASSERT_EQ(list.size(), 1);
             // Reflects the 120.5 set by postNewStartAmount, rendered with two decimals.
             EXPECT_EQ(list[0].start_amount, QStringLiteral("120.50"));
             // The sale's R$ 82,40, paid with R$ 100,00 in cash; a number in the answer.
             EXPECT_EQ(list[0].total, QStringLiteral("82.4"));
             // Closing is the start amount plus the sale: 120.50 + 82.40 = 202.90.
             EXPECT_EQ(list[0].closing, QStringLiteral("202.90"));
         }},
        {"getEntries", "GET",
         [](const Context& c) { return "/private/v1/cashiers/" + id(c.cashierId) + "/entries"; }, nullptr,
         [](Context& c) {
             const auto list = ok(await(ApiService::getEntries(c.cashierId)));
             ASSERT_EQ(list.size(), 1);
             // So far the cashier's only entry is the posted sale.
             EXPECT_EQ(list[0].isSale, true);
         }},
        {"getSaleByCashier", "GET",
         [](const Context& c) { return "/private/v1/cashiers/" + id(c.cashierId) + "/sales"; }, nullptr,
         [](Context& c) { EXPECT_EQ(ok(await(ApiService::getSaleByCashier(c.cashierId))).size(), 1); }},
        {"getCategories", "GET", is("/private/v1/categories/list"), nullptr,
         [](Context&) { EXPECT_EQ(ok(await(ApiService::getCategories())).size(), 5); }},
        {"postEntries", "POST", is("/private/v1/entries"), nullptr /* dates vary: checked below */,
         [this](Context&) {
             const std::optional<qint64> made = ok(await(
                 ApiService::postEntries(1, QStringLiteral("Sangria do dia"), 20, QStringLiteral("D"))));
             EXPECT_EQ(made, lastEntryId());
             const std::string body = lastRequest().body;
             // rfind(prefix, 0) == 0 tests that the body starts with the prefix: category 1, the
             // description, amount 20 written as 20.0, operation D, account_id 1, then the opening
             // quote of competence_date.
             EXPECT_EQ(
                 body.rfind(
                     R"({"category_id":1,"description":"Sangria do dia","amount":20.0,"operation":"D","account_id":1,"competence_date":")",
                     0),
                 0u)
                 << body;
             // The body closes with payed set to the text "TRUE", right after a date value's
             // closing quote.
             EXPECT_NE(body.find(R"(","payed":"TRUE"})"), std::string::npos) << body;
         }},
        {"getEntriesIndex", "GET",
         [](const Context&) {
             // The entry list query carries only the two dates, both kDay.
             return std::string("/private/v1/entries/list?start_date=") + kDayQuery +
                    "&end_date=" + kDayQuery;
         },
         nullptr, [](Context&) { EXPECT_TRUE(ok(await(ApiService::getEntriesIndex(kDay))).isEmpty()); }},
        {"cancelEntry", "DELETE", [this](const Context&) { return "/entries/" + id(lastEntryId()); }, nullptr,
         [this](Context&) { EXPECT_TRUE(ok(await(ApiService::cancelEntry(lastEntryId())))); }},
        {"cancelSale", "DELETE",
         [](const Context& c) {
             // The cancel reason travels in the query with spaces as %20 and & as %26, so it
             // cannot split into a second parameter.
             return "/private/v1/pos/" + id(c.saleId) + "?reason_for_cancel=Cliente%20desistiu%20%26%20saiu";
         },
         nullptr,
         [](Context& c) {
             // Receives the whole fetched sale, and the expected path uses the same id held in
             // c.saleId.
             EXPECT_TRUE(
                 ok(await(ApiService::cancelSale(c.sale, QStringLiteral("Cliente desistiu & saiu")))));
         }},
        {"postCloseCashier", "DELETE", is("/private/v1/cashiers?end_amount=150.0&deposit=0.0"), nullptr,
         [](Context&) { EXPECT_TRUE(ok(await(ApiService::postCloseCashier(0, 150)))); }},
        {"postReopenCashier", "GET", is("/private/v1/cashiers/reopen"), nullptr,
         [](Context&) { EXPECT_TRUE(ok(await(ApiService::postReopenCashier()))); }},
        {"getCashiers", "GET", is("/private/v1/cashiers/list"), nullptr,
         [](Context&) { EXPECT_EQ(ok(await(ApiService::getCashiers())).size(), 2); }},
        {"getCustomers", "GET", is("/private/v1/contacts/list?search=Maria"), nullptr,
         [](Context&) { EXPECT_EQ(ok(await(ApiService::getCustomers(QStringLiteral("Maria")))).size(), 1); }},
        {"getCustomers (encoded search)", "GET",
         is("/private/v1/contacts/list?search=a%26b%2Bc%23d%3De%20f%C3%A9"), nullptr,
         [](Context&) {
             // Each reserved character in the search is percent-encoded and the accented letter is
             // sent as its UTF-8 bytes. Nothing matches, so the list is empty.
             EXPECT_TRUE(ok(await(ApiService::getCustomers(QStringLiteral("a&b+c#d=e fé")))).isEmpty());
         }},
        {"getCustomerById", "GET", is("/private/v1/contacts/2"), nullptr,
         [](Context&) {
             // The customer comes back as raw JSON, read by key.
             EXPECT_EQ(ok(await(ApiService::getCustomerById(2))).value("short_name", std::string()),
                       "João Santos");
         }},
        {"postCustumers", "POST", is("/private/v1/contacts"),
         [](const Context&) {
             // Create sends contributor_type before short_name, while update sends id first and
             // short_name before contributor_type. The comparison is byte-exact, so key order
             // matters.
             return std::string(R"({"contributor_type":"9","short_name":"Zé \"Barbeiro\"",)") + kCustomerTail;
         },
         [](Context&) { EXPECT_TRUE(ok(await(ApiService::postCustumers(customerValues())))); }},
        {"updateCustomers", "PUT", is("/private/v1/contacts/2"),
         [](const Context&) {
             // The id given to updateCustomers appears in the path and again as the first body
             // key.
             return std::string(R"({"id":2,"short_name":"Zé \"Barbeiro\"","contributor_type":"9",)") +
                    kCustomerTail;
         },
         [](Context&) { EXPECT_TRUE(ok(await(ApiService::updateCustomers(2, customerValues())))); }},
        {"getState", "GET", is("/private/v1/states/list?country_id=1"), nullptr,
         [](Context&) { EXPECT_EQ(ok(await(ApiService::getState())).size(), 4); }},
        {"getCity", "GET", is("/private/v1/cities/list?state_id=31"), nullptr,
         [](Context&) { EXPECT_EQ(ok(await(ApiService::getCity(31))).size(), 2); }},
        {"getChannels", "GET", is("/private/v1/channels/list"), nullptr,
         [](Context&) { EXPECT_EQ(ok(await(ApiService::getChannels())).size(), 4); }},
        {"getPayment", "GET", is("/private/v1/payment_methods/list"), nullptr,
         [](Context&) { EXPECT_EQ(ok(await(ApiService::getPayment())).size(), 4); }},
        {"getCredit", "GET", is("/private/v1/payment_method_flags/list"), nullptr,
         [](Context&) { EXPECT_EQ(ok(await(ApiService::getCredit())).size(), 4); }},
        {"getAppointments", "GET", is("/appointments"), nullptr,
         [](Context&) { EXPECT_EQ(ok(await(ApiService::getAppointments())).size(), 2); }},
        {"postAppointment", "POST", is("/appointments"),
         [](const Context&) { return std::string(kAppointmentBody); },
         [](Context&) {
             // Professional 2 and the note lead the arguments, and the local kStart and kEnd close
             // them.
             EXPECT_TRUE(
                 ok(await(ApiService::postAppointment(2, QStringLiteral("Retoque"), 1, 1, kStart, kEnd))));
         }},
        // A counter customer and a missing note go as null; instants keep their "Z".
        {"updateAppointment", "PUT", is("/appointments/1"),
         [](const Context&) {
             return std::string(
                 R"({"appointment":{"professional_id":2,"note":null,"customer_id":null,)"
                 R"("status":"CONFIRMED","service_id":1,"started_at":"2024-03-06T13:00:00.000Z",)"
                 R"("ended_at":"2024-03-06T13:45:00.500Z"}})");
         },
         [](Context&) {
             // The appointment id is passed as text. The UTC times keep their wall-clock hours in
             // the body, with no shift to local time.
             EXPECT_TRUE(ok(await(ApiService::updateAppointment(
                 QStringLiteral("1"), 2, std::nullopt, std::nullopt, QStringLiteral("CONFIRMED"), 1,
                 QDateTime(kStart.date(), QTime(13, 0), Qt::UTC),
                 QDateTime(kEnd.date(), QTime(13, 45, 0, 500), Qt::UTC)))));
         }},
        {"getHistoryAppointment", "GET", is("/appointments/1/history"), nullptr,
         [](Context&) {
             const auto history = ok(await(ApiService::getHistoryAppointment(1)));
             ASSERT_EQ(history.size(), 2);
             // Two history records, the second carrying the CONFIRMED status sent by
             // updateAppointment.
             EXPECT_EQ(history[1].status, QStringLiteral("CONFIRMED"));
         }},
        {"getSalesPerProfessional", "GET",
         is("/reports/"
            "sales_per_professional?start_date=2000-01-01%2000%3A00%3A00.000&end_date=2100-01-01%2000%3A00%"
            "3A00.000"),
         nullptr,
         [](Context&) {
             const QDateTime start(QDate(2000, 1, 1), QTime(0, 0));
             const QDateTime end(QDate(2100, 1, 1), QTime(0, 0));
             // The later instant is passed first and the earlier second, while the query lists the
             // earlier one as start_date and the later as end_date.
             EXPECT_EQ(ok(await(ApiService::getSalesPerProfessional(end, start))).size(), 2);
         }},
        {"postChangeCompany", "POST", is("/private/v1/users/change_company"), is(R"({"company_id":2})"),
         [this](Context& c) {
             EXPECT_TRUE(ok(await(ApiService::postChangeCompany(2))));
             const std::string token = stored(StorageService::kAuthToken).text()->toStdString();
             EXPECT_NE(token, c.token);
             EXPECT_EQ(
                 m_server.withData([&](standin::BackendData& data) { return data.sessions.count(token); }),
                 1u);
         }},
    };

    // For each row: clear the log, build the expected target and body, run the call, then require
    // exactly one request and compare its method, raw target, headers and body.
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        m_server.clearRequests();
        // Built before run, so expectations use Context as earlier rows left it, while run may
        // update Context for later rows.
        const std::string target = each.target(context);
        const std::string body = each.body ? each.body(context) : std::string();
        each.run(context);
        const auto log = m_server.requests();
        // Each operation must send exactly one request.
        ASSERT_EQ(log.size(), 1u);
        const standin::LoggedRequest& request = log.front();
        EXPECT_EQ(request.method, each.method);
        EXPECT_EQ(request.target, target);
        // Content-Type depends on whether the request carries bytes: with a body it adds the
        // charset, and without one it is bare application/json.
        const bool hasBody = !request.body.empty();
        EXPECT_EQ(request.header("Content-Type"),
                  hasBody ? "application/json; charset=utf-8" : "application/json");
        EXPECT_EQ(request.header("X-Origin"), "PDV_DESKTOP");
        // The forgotten password speaks for no session, whoever signed in before.
        const bool sessionless = std::string(each.name) == "forgetPassword";
        // Signed-in requests carry company 1 and the stored token. A sessionless request sends the
        // literal text null in both headers.
        EXPECT_EQ(request.header("X-Company-Id"), sessionless ? "null" : "1");
        EXPECT_EQ(request.header("Authorization"), sessionless ? "null" : context.token);
        // postEntries has no expected body because its dates vary. It checks its own body, so it
        // is skipped here rather than asserted empty.
        if (each.body) {
            EXPECT_EQ(request.body, body);
        } else if (std::string(each.name) != "postEntries") {
            EXPECT_TRUE(request.body.empty());
        }
    }
}

} // namespace
