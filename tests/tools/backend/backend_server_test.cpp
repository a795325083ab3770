#include "tools/backend/backend_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <map>
#include <thread>
#include <vector>

namespace {

using standin::BackendServer;

class BackendServerTest : public ::testing::Test {
protected:
    void SetUp() override { m_server.start(); }
    BackendServer m_server;
    // A new client for each call, bound to the port the server took when it started.
    httplib::Client client() { return httplib::Client("127.0.0.1", m_server.port()); }
    std::string signIn() {
        const auto answer =
            client().Post("/auth/v1/signin", R"({"email":"operador@quorvel.com.br","password":"quorvel123"})",
                          "application/json");
        return answer ? Json::parse(answer->body)["content"]["user"]["token"].get<std::string>() : "";
    }
};

TEST_F(BackendServerTest, PrivateRoutesNeedATokenOfTheSignIn) {
    auto http = client();
    // A token of "null" and an unknown token both get 401 with a messages body.
    for (const char* token : {"null", "forged"}) {
        const auto answer = http.Get("/private/v1/users/list", {{"Authorization", token}});
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 401) << token;
        EXPECT_TRUE(Json::parse(answer->body).contains("messages"));
    }
    const auto signin =
        http.Post("/auth/v1/signin", R"({"email":"operador@quorvel.com.br","password":"quorvel123"})",
                  "application/json");
    ASSERT_TRUE(signin);
    ASSERT_EQ(signin->status, 201);
    const std::string token = Json::parse(signin->body)["content"]["user"]["token"];
    const auto users = http.Get("/private/v1/users/list", {{"Authorization", token}});
    EXPECT_EQ(users->status, 200);
    // Three users come back, and no password field appears anywhere in the body.
    EXPECT_EQ(Json::parse(users->body)["content"].size(), 3u);
    EXPECT_EQ(users->body.find("password"), std::string::npos);
}

TEST_F(BackendServerTest, OverrideAnswersInPlaceOfTheRouteAndTheLogKeepsRawRequests) {
    // The override answers in place of the route with its own status, content type and body.
    m_server.overrideRoute("GET", "/private/v1/products/list", {503, "text/plain", "fora do ar", {}});
    auto http = client();
    const auto answer = http.Get("/private/v1/products/list?search=a%26b", {{"X-Origin", "PDV_DESKTOP"}});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 503);
    EXPECT_EQ(answer->body, "fora do ar");
    EXPECT_EQ(answer->get_header_value("Content-Type"), "text/plain");
    // Its answer is not checked; only its raw body in the log matters.
    http.Post("/auth/v1/signin", "{\"email\":\"x\"}", "application/json");

    const auto log = m_server.requests();
    // The log keeps both requests, overridden or not, in order of arrival.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].method, "GET");
    // The target is logged as sent, with %26 left encoded.
    EXPECT_EQ(log[0].target, "/private/v1/products/list?search=a%26b");
    // Header lookup in the log ignores case: sent as X-Origin, found as x-origin.
    EXPECT_EQ(log[0].header("x-origin"), "PDV_DESKTOP");
    EXPECT_EQ(log[1].body, "{\"email\":\"x\"}");

    m_server.clearOverrides();
    // Once overrides are cleared the real route answers, and without a token that is 401.
    EXPECT_EQ(http.Get("/private/v1/products/list")->status, 401);
}

TEST_F(BackendServerTest, ASaleItemTakesItsSixKeysOnlyAndKeepsTheThirdDecimalOfItsPrice) {
    auto http = client();
    const httplib::Headers session{{"Authorization", signIn()}};
    const auto cashier =
        http.Post("/private/v1/cashiers", session, R"({"start_amount":100.0})", "application/json");
    ASSERT_TRUE(cashier);
    ASSERT_EQ(cashier->status, 201);
    const long long cashierId = Json::parse(cashier->body)["content"]["id"];
    // The price has three decimals, which the stored item keeps as "30.999".
    Json item{{"item_type", "Product"}, {"item_id", 1},    {"price", 30.999}, {"qty", 3.0},
              {"discount", 0.0},        {"subtotal", 93.0}};
    Json sale{
        {"customer_id", nullptr},
        {"total", 93.0},
        {"payment_condition", 1},
        {"subtotal", 93.0},
        {"discount", 0.0},
        {"cashier_id", cashierId},
        {"salesman_id", 1},
        {"sale_items", {item}},
        {"sale_payments", {{{"payment_method_id", 1}, {"amount", 93.0}, {"change", 0}, {"parcels", " "}}}}};

    // A seventh key, discount_reason, gets the whole sale refused with 422. The same sale without
    // that key is then stored.
    Json widened = sale;
    widened["sale_items"][0]["discount_reason"] = "Cliente antigo";
    const auto refused = http.Post("/private/v1/pos", session, widened.dump(), "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 422);
    EXPECT_EQ(Json::parse(refused->body)["messages"], "Item da venda inválido");

    const auto posted = http.Post("/private/v1/pos", session, sale.dump(), "application/json");
    ASSERT_TRUE(posted);
    ASSERT_EQ(posted->status, 201);
    const Json stored = Json::parse(posted->body)["content"]["sale_items"][0];
    EXPECT_EQ(stored["price"], "30.999");
    // discount_reason, which the client may not send, is stored as null.
    EXPECT_EQ(stored["discount_reason"], nullptr);
}

// The application posts a cash payment as the whole amount handed over, with no change: the
// cashier's position counts what each sale kept, its total, and the change leaves the drawer.
TEST_F(BackendServerTest, TheCashiersPositionCountsWhatEachSaleKeptByMethod) {
    struct Payment {
        int method; // 1 cash, 2 credit card
        double amount;
    };
    struct Case {
        const char* name;
        std::vector<Payment> payments;
        const char* cash; // the cash the position shows, "" when none
        const char* card; // the card's, "" when none
    };
    // Numbers: 50.00 cash for a 32.90 sale counts 32.90, and the 17.10 change leaves the drawer.
    // Card 20.00 leaves 12.90 to pay, so 20.00 in cash counts 12.90, whichever payment comes
    // first.
    const Case cases[] = {
        {"cash beyond the total", {{1, 50.0}}, "32.90", ""},
        {"cash of the total", {{1, 32.9}}, "32.90", ""},
        {"card then cash beyond the rest", {{2, 20.0}, {1, 20.0}}, "12.90", "20.00"},
        {"cash beyond the rest then card", {{1, 20.0}, {2, 20.0}}, "12.90", "20.00"},
        {"card alone", {{2, 32.9}}, "", "32.90"},
    };
    auto http = client();
    const httplib::Headers session{{"Authorization", signIn()}};
    // Each case opens its own cashier and closes it at the end, so the positions of different
    // cases do not mix.
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const auto cashier =
            http.Post("/private/v1/cashiers", session, R"({"start_amount":100.0})", "application/json");
        ASSERT_TRUE(cashier);
        ASSERT_EQ(cashier->status, 201);
        const long long cashierId = Json::parse(cashier->body)["content"]["id"];
        Json payments = Json::array();
        for (const Payment& payment : each.payments)
            payments.push_back({{"payment_method_id", payment.method},
                                {"amount", payment.amount},
                                {"change", 0},
                                {"parcels", "1"}});
        const Json sale{{"customer_id", nullptr},
                        {"total", 32.9},
                        {"payment_condition", 1},
                        {"subtotal", 32.9},
                        {"discount", 0.0},
                        {"cashier_id", cashierId},
                        {"salesman_id", 1},
                        {"sale_items",
                         {{{"item_type", "Product"},
                           {"item_id", 1},
                           {"price", 32.9},
                           {"qty", 1.0},
                           {"discount", 0.0},
                           {"subtotal", 32.9}}}},
                        {"sale_payments", payments}};
        const auto posted = http.Post("/private/v1/pos", session, sale.dump(), "application/json");
        ASSERT_TRUE(posted);
        ASSERT_EQ(posted->status, 201);

        const auto answer = http.Get("/private/v1/cashiers/" + std::to_string(cashierId), session);
        ASSERT_TRUE(answer);
        const Json position = Json::parse(answer->body)["content"];
        EXPECT_EQ(position["total"], 32.9);
        EXPECT_EQ(position["closing"], "132.90"); // the R$ 100,00 of the opening and the sale's total
        // Per-method totals are gathered into a map keyed by method id. A method absent from the
        // position must be absent from the expected map too.
        std::map<long long, std::string> byMethod;
        for (const Json& method : position["payments"])
            byMethod[method["payment_method_id"].get<long long>()] = method["total"].get<std::string>();
        std::map<long long, std::string> expected;
        // *each.cash is the first character, so an empty string adds no entry for that method.
        if (*each.cash)
            expected[1] = each.cash;
        if (*each.card)
            expected[2] = each.card;
        EXPECT_EQ(byMethod, expected);
        const auto list = http.Get("/private/v1/cashiers/list", session);
        ASSERT_TRUE(list);
        // In every case, the first cashier of the list shows the sale's 32.90 as its total.
        EXPECT_EQ(Json::parse(list->body)["content"]["cashier"][0]["total_amount"], "32.90");
        // Closes the cashier before the next case opens another.
        ASSERT_TRUE(http.Delete("/private/v1/cashiers?end_amount=132.9&deposit=0", session));
    }
}

TEST_F(BackendServerTest, AppointmentsKeepTheirTimesInBrasiliaAndMayHaveNoCustomer) {
    const httplib::Headers headers{{"Authorization", signIn()}};
    struct Case {
        const char* start;
        const char* end;
        Json customer;
        int status;
        const char* storedStart;
        const char* storedEnd;
    };
    const Case cases[] = {
        {"2024-05-10T17:00:00.000Z", "2024-05-10T17:30:00.000Z", 1, 200, "2024-05-10T14:00:00.000-03:00",
         "2024-05-10T14:30:00.000-03:00"},
        // Without a zone the client means the wall clock of the counter, which is Brasília's.
        {"2024-05-10T22:30:00.000", "2024-05-11T00:30:00.000", nullptr, 200, "2024-05-10T22:30:00.000-03:00",
         "2024-05-11T00:30:00.000-03:00"},
        {"2024-05-11T09:00:00.000+09:00", "2024-05-11T10:00:00.000+09:00", 2, 200,
         "2024-05-10T21:00:00.000-03:00", "2024-05-10T22:00:00.000-03:00"},
        {"2024-05-10T10:00:00.000", "2024-05-10T09:00:00.000", 1, 422, "", ""},
        {"2024-05-10T10:00", "2024-05-10T10:30:00.000", 999, 422, "", ""},
        {"10/05/2024 10:00", "2024-05-10T10:30:00.000", 1, 422, "", ""},
    };
    for (const Case& c : cases) {
        const Json body{{"appointment",
                         {{"professional_id", 2},
                          {"note", nullptr},
                          {"customer_id", c.customer},
                          {"status", "SCHEDULED"},
                          {"service_id", 1},
                          {"started_at", c.start},
                          {"ended_at", c.end}}}};
        const auto answer = client().Post("/appointments", headers, body.dump(), "application/json");
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status, c.status) << c.start << " " << answer->body;
        // A refused case has no stored appointment to compare.
        if (c.status != 200)
            continue;
        const Json stored = Json::parse(answer->body)["appointment"];
        EXPECT_EQ(stored["started_at"], c.storedStart) << c.start;
        EXPECT_EQ(stored["ended_at"], c.storedEnd) << c.start;
        // A customer_name is present exactly when a customer id was sent.
        EXPECT_EQ(stored["customer_name"].is_null(), c.customer.is_null()) << c.start;
    }
}

TEST_F(BackendServerTest, PostalCodePathAnswersLikeThePublicService) {
    auto http = client();
    // A known eight-digit code gives its street, and an unknown one answers erro true. A code with
    // only four digits is refused with 400.
    EXPECT_EQ(Json::parse(http.Get("/ws/01310100/json/")->body)["logradouro"], "Avenida Paulista");
    EXPECT_EQ(Json::parse(http.Get("/ws/12345678/json/")->body)["erro"], true);
    EXPECT_EQ(http.Get("/ws/1234/json/")->status, 400);
}

// A server stopped the moment it starts still ends: a stop that came before the listening thread
// got going used to be lost, and the stop then waited for that thread for ever.
TEST(BackendServerStopTest, AServerStoppedAsSoonAsItStartsEnds) {
    std::promise<void> done;
    std::future<void> ended = done.get_future();
    // The rounds run on their own thread so the test can give up on them after a time limit
    // instead of hanging.
    std::thread rounds([&done] {
        for (int round = 0; round < 200; ++round) {
            BackendServer server;
            server.start();
            // Each of the 200 rounds calls stop() right after start(), when the listening thread
            // may not be running yet.
            server.stop();
        }
        done.set_value();
    });
    // Two hundred quick rounds take well under a second; a lost stop never ends at all.
    if (ended.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        // A thread that is still blocked cannot be joined; detaching it lets the test report the
        // failure and the process go on.
        rounds.detach();
        FAIL() << "a stop was lost: the server never ended";
    }
    // Reached only once the future is ready, so join returns at once.
    rounds.join();
}

} // namespace
