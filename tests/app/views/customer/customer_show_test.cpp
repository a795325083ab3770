/*
 * Tests the customer list screen through a ScreenFixture. Typing into the search field sends GET
 * requests to the contacts list route on the session's backend, and each test waits for requests
 * to settle before it reads widgets by object name. The fixture opens the home screen and clears
 * the backend's request log, so search counts start at zero. Helpers read the shown results by
 * walking the page's state results and keeping only those whose name button exists. Later tests
 * reach the detail and form screens from that list and come back through the navigator.
 */
#include "app/navigator.h"
#include "app/views/customer/customer_info.h"
#include "app/views/customer/customer_show.h"
#include "app/views/customer/my_dialog.h"
#include "app/widgets/paginated_table.h"
#include "support/no_request_under_way.h"
#include "support/screen_fixture.h"
#include "support/screenshot.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

using namespace std::chrono_literals;
using customer::CustomerShow;
using testsupport::waitUntil;
using testsupport::waitUntilNoRequestUnderWay;

// Every search goes to this path. searches() filters the request log by it, so only the query
// string differs between its entries.
const std::string kSearchPath = "/private/v1/contacts/list";

class CustomerShowTest : public testsupport::ScreenFixture {
protected:
    // Navigation must come before clearing the log. Otherwise any request made while the home
    // screen opens would be counted by searches() and break the exact-size checks.
    CustomerShowTest() {
        window.navigator().replaceAllWithHome(2);
        session.backend().clearRequests();
    }
    // Looks the page up by object name and gets null when it is absent. Callers dereference the
    // result, so they rely on the customer screen being open.
    CustomerShow* page() const { return find<CustomerShow>(QStringLiteral("CustomerShow")); }
    QLineEdit* search() const { return find<QLineEdit>(QStringLiteral("customerSearch")); }
    // keyClicks sends one key event per character. Typing "a&b" therefore changes the text three
    // times, and each change can trigger its own search.
    void type(const QString& text) { QTest::keyClicks(search(), text); }
    // Keeps the full request targets, path plus query, in the order the backend logged them. That
    // is the order they arrived, which need not be the order they were sent.
    std::vector<std::string> searches() const {
        std::vector<std::string> targets;
        for (const auto& request : requests("GET", kSearchPath))
            targets.push_back(request.target);
        return targets;
    }
    // A result counts only when its button "customerName<id>" exists, and a result without an id
    // looks for "customerName0". The list follows the order of state().results, and a missing
    // short name adds an empty string.
    QStringList shownNames() const {
        QStringList names;
        for (const Customer& each : page()->state().results)
            if (find<QAbstractButton>(QStringLiteral("customerName%1").arg(each.id.value_or(0))))
                names << each.short_name.value_or(QString());
        return names;
    }
    bool shows(const QString& name) const { return find<QWidget>(name) != nullptr; }
    QString text(const QString& name) const {
        auto* label = find<QLabel>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    // An ASSERT inside a void helper only returns from the helper. After a failure here the test
    // goes on, and the waits that follow fail on their own.
    void openInfo(qint64 customerId) {
        click(QStringLiteral("customerName%1").arg(customerId));
        ASSERT_TRUE(waitForTop(QStringLiteral("customerInfo")));
    }
};

// Checks the search threshold: one character sends nothing, two characters send one query, and
// clearing the field brings back the prompt.
TEST_F(CustomerShowTest, SearchesFromTwoCharactersWithTheTextPercentEncoded) {
    EXPECT_TRUE(shows(QStringLiteral("customersPrompt")));
    EXPECT_EQ(text(QStringLiteral("customersPrompt")), CustomerShow::kPrompt);
    type(QStringLiteral("o"));
    // Waiting until nothing is under way gives a search for "o" time to be logged, so the empty
    // check that follows really means none was sent.
    ASSERT_TRUE(waitUntilNoRequestUnderWay());
    EXPECT_TRUE(searches().empty());
    EXPECT_TRUE(shows(QStringLiteral("customersNothingFound")));

    type(QStringLiteral("l"));
    ASSERT_TRUE(waitUntil([&] { return shownNames().size() == 1; }));
    // Exact equality with a single entry also proves that the lone "o" sent no request of its own.
    EXPECT_EQ(searches(), std::vector<std::string>{kSearchPath + "?search=ol"});
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Maria Oliveira")});
    // Maria has a CPF, an e-mail and a telephone.
    for (const char* detail : {"customerCpf1", "customerEmail1", "customerPhone1"})
        EXPECT_TRUE(shows(QString::fromLatin1(detail))) << detail;

    search()->clear();
    // The prompt is checked without any wait, so clearing below two characters brings it back at
    // once.
    EXPECT_TRUE(shows(QStringLiteral("customersPrompt")));
    type(QStringLiteral("a&b"));
    // Three searches in all: "ol" from before, then "a&" and "a&b". The ampersand must travel as
    // %26, or "b" would be read as a separate query parameter.
    ASSERT_TRUE(waitUntil([&] { return searches().size() == 3; }));
    // "a&" and "a&b" are asked one after the other and may reach the stand-in in either order.
    const std::vector<std::string> asked = searches();
    EXPECT_NE(std::find(asked.begin(), asked.end(), kSearchPath + "?search=a%26b"), asked.end());
    // Neither "a&" nor "a&b" matches anyone, so whichever answer lands last leaves the
    // nothing-found notice.
    ASSERT_TRUE(waitUntil([&] { return shows(QStringLiteral("customersNothingFound")); }));

    // One character keeps what the last search found.
    search()->clear();
    // Two characters start a new search; the wait lasts until only the one match for "pa" is
    // listed.
    type(QStringLiteral("pa"));
    ASSERT_TRUE(
        waitUntil([&] { return shownNames() == QStringList{QStringLiteral("Padaria Pão Quente Ltda")}; }));
    search()->clear();
    type(QStringLiteral("x"));
    // There is no wait before this check. A single character sends nothing, so the list must
    // already be unchanged right after typing.
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Padaria Pão Quente Ltda")});
    // The bakery has no e-mail: no icon and no empty text for it.
    EXPECT_TRUE(shows(QStringLiteral("customerCpf3")));
    // The detail widget ids carry the customer id, 3 here, the same id the name button uses.
    EXPECT_FALSE(shows(QStringLiteral("customerEmail3")));
    EXPECT_TRUE(shows(QStringLiteral("customerPhone3")));
    search()->clear();
    type(QStringLiteral("ri"));
    // "ri" matches two customers in the backend data; the screenshot is taken once both rows are
    // up.
    ASSERT_TRUE(waitUntil([&] { return shownNames().size() == 2; }));
    testsupport::saveScreenshot(&window, QStringLiteral("customers_page"));
}

// Checks that results cannot go backwards: hold keeps the backend from answering "ma" until
// release is called.
TEST_F(CustomerShowTest, ALateAnswerToAnOlderSearchDoesNotReplaceTheNewerResults) {
    // The search for "ma" is answered only once the one for "mar" has been shown.
    const std::string olderSearch = kSearchPath + "?search=ma";
    // The hold must be in place before typing, because "ma" is sent as soon as its second
    // character arrives.
    session.backend().hold(olderSearch);
    type(QStringLiteral("ma"));
    // Waiting for one logged search makes sure "ma" has reached the backend before "r" is typed,
    // so the two requests really overlap.
    ASSERT_TRUE(waitUntil([&] { return searches().size() == 1; }));
    type(QStringLiteral("r"));
    ASSERT_TRUE(waitUntil([&] { return shownNames() == QStringList{QStringLiteral("Maria Oliveira")}; }));
    // From here on the route answers with a different customer. If the released answer were taken
    // up, the list would visibly change.
    session.backend().overrideRoute(
        "GET", kSearchPath,
        {200, "application/json", R"({"content":{"contacts":[{"id":99,"short_name":"Resposta Antiga"}]}})"});
    session.backend().release(olderSearch);
    ASSERT_TRUE(waitUntilNoRequestUnderWay());
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Maria Oliveira")});

    // A failed search leaves the results as they were.
    session.backend().overrideRoute("GET", kSearchPath,
                                    {500, "application/json", R"({"messages":"x"})", 0ms});
    type(QStringLiteral("i"));
    // Three searches: "ma", "mar" and "mari", the last of which fails.
    ASSERT_TRUE(waitUntil([&] { return searches().size() == 3; }));
    ASSERT_TRUE(waitUntilNoRequestUnderWay());
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Maria Oliveira")});
}

TEST_F(CustomerShowTest, TheFormOpensEmptyForANewCustomerAndFilledForACardsCustomer) {
    click(QStringLiteral("newCustomerButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("customerForm")));
    // findChild returns the first MyDialog under the window; only one form is open at this point.
    EXPECT_TRUE(window.findChild<customer::MyDialog*>()->state().name.isEmpty());
    // popToFirst goes back to the customer page, whose search field is still there to type into.
    window.navigator().popToFirst();

    type(QStringLiteral("santos"));
    ASSERT_TRUE(waitUntil([&] { return shownNames().size() == 1; }));
    // The edit button's id carries the customer id, and 2 is the one that "santos" matches.
    click(QStringLiteral("editCustomer2"));
    ASSERT_TRUE(waitForTop(QStringLiteral("customerForm")));
    const customer::CustomerFormState& form = window.findChild<customer::MyDialog*>()->state();
    // The form keeps its id as text, so it is compared with "2" and not a number.
    EXPECT_EQ(form.id, QStringLiteral("2"));
    EXPECT_EQ(form.name, QStringLiteral("João Santos"));
    EXPECT_EQ(form.email, QStringLiteral("joao@example.com"));
    // Closing the form searches nothing again.
    const std::size_t before = searches().size();
    window.navigator().popToFirst();
    ASSERT_TRUE(waitUntilNoRequestUnderWay());
    EXPECT_EQ(searches().size(), before);
}

TEST_F(CustomerShowTest, TheDetailShowsTheCustomerAndEachVisitOpensItsSale) {
    // openCashier and addSale create a sale for customer 1 in the backend; visit is that sale's
    // id.
    const qint64 cashier = openCashier();
    const qint64 visit =
        addSale(cashier, "2024-05-16T21:30:00.000-03:00",
                {{"customer", {{"id", 1}, {"short_name", "Maria Oliveira"}}}, {"total", "1234.50"}});
    type(QStringLiteral("maria"));
    ASSERT_TRUE(waitUntil([&] { return shownNames().size() == 1; }));
    openInfo(1);
    ASSERT_TRUE(
        waitUntil([&] { return text(QStringLiteral("infoName")) == QStringLiteral("Maria Oliveira"); }));
    EXPECT_EQ(text(QStringLiteral("customerInfoTitle")), QStringLiteral("Detalhes do Cliente"));
    EXPECT_EQ(text(QStringLiteral("infoCpf")), QStringLiteral("12345678909"));
    EXPECT_EQ(text(QStringLiteral("infoEmail")), QStringLiteral("maria@example.com"));
    EXPECT_EQ(text(QStringLiteral("infoBirthdate")), QStringLiteral("20/05/1990"));
    EXPECT_EQ(text(QStringLiteral("infoPhone")), QStringLiteral("31988887777"));
    EXPECT_EQ(text(QStringLiteral("infoAddress")),
              QStringLiteral("Rua da Bahia, 100 - Belo Horizonte - Minas Gerais"));
    auto* visits = find<widgets::PaginatedTable>(QStringLiteral("visitsTable"));
    // Two rows: the sale added above and one already in the backend data.
    ASSERT_EQ(visits->shownRowCount(), 2); // this one, and the sale of an earlier day
    // The day as the backend wrote it, whatever the computer's zone.
    EXPECT_EQ(visits->cellText(0, 0), QStringLiteral(" 16/05/2024"));
    EXPECT_EQ(visits->cellText(0, 1), QStringLiteral("Ana Souza"));
    // "1234.50" comes out in Brazilian style: a dot between thousands, a decimal comma and a
    // non-breaking space after R$.
    EXPECT_EQ(visits->cellText(0, 2), QStringLiteral("R$\u00A01.234,50"));
    testsupport::saveScreenshot(&window, QStringLiteral("customer_info"));

    click(QStringLiteral("viewVisit%1").arg(visit));
    ASSERT_TRUE(waitForTop(QStringLiteral("salesInfo")));
    EXPECT_EQ(find<QLabel>(QStringLiteral("saleTitle"))->text(), QStringLiteral("VENDA %1").arg(visit));
    // back pops only the sale screen, leaving the detail on top.
    window.navigator().back();
    EXPECT_EQ(topName(), QStringLiteral("customerInfo"));
    // A sale that cannot be fetched opens nothing but says why.
    session.backend().overrideRoute("GET", "/private/v1/sales/" + std::to_string(visit),
                                    {404, "application/json", R"({"messages":"Venda não encontrada"})", 0ms});
    click(QStringLiteral("viewVisit%1").arg(visit));
    ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog")));
    // The shown text ends with the server's messages value after the fixed wording.
    EXPECT_EQ(messageText(), QStringLiteral("Erro/Não foi possível carregar a venda: Venda não encontrada"));
    click(QStringLiteral("messageButton"));
    EXPECT_EQ(topName(), QStringLiteral("customerInfo"));
    click(QStringLiteral("closeCustomerInfo"));
    // Closing the detail leaves only the first navigator entry.
    EXPECT_EQ(window.navigator().entryCount(), 1);
}

TEST_F(CustomerShowTest, TheDetailFallsBackWhereTheCustomerLacksAValue) {
    // Each case pairs a server answer with the expected label texts, the row count and the first
    // row's value column.
    struct Case {
        const char* name;
        const char* answer;
        const char* email;
        const char* phone;
        const char* birthdate;
        const char* address;
        int visits;
        const char* value;
    };
    // Absent or empty values read " - " for e-mail and phone and "" for birth date. An address
    // without a state reads "-" even with street, number and city present. A total that is missing
    // or not a number reads as R$ 0,00.
    const Case cases[] = {
        {"empty lists, no state, a sale without total",
         R"({"content":{"short_name":"Zé","emails":[],"phones":[],"birthdate":"","address":"Rua A",)"
         R"("address_number":"10","city":{"name":"Contagem"},"sales":[{"id":5,)"
         R"("created_at":"2024-05-01T10:00:00.000-03:00","salesman":{"name":"Ana Souza"}}]}})",
         " - ", " - ", "", "-", 1, "R$\u00A00,00"},
        {"a total that is no number", R"({"content":{"emails":"x","sales":[{"id":6,"total":"abc"}]}})", " - ",
         " - ", "", "-", 1, "R$\u00A00,00"},
        {"the fetch fails", R"({"messages":"fora do ar"})", " - ", " - ", "", "-", 0, ""},
    };
    type(QStringLiteral("maria"));
    ASSERT_TRUE(waitUntil([&] { return shownNames().size() == 1; }));
    for (const Case& c : cases) {
        // The failing case is picked by its exact name, so renaming it would make that case expect
        // a 200.
        const bool fails = std::string(c.name) == "the fetch fails";
        session.backend().overrideRoute("GET", "/private/v1/contacts/1",
                                        {fails ? 500 : 200, "application/json", c.answer, 0ms});
        // openInfo fetches the detail afresh each time, and the override above decides the answer.
        openInfo(1);
        // The log is cleared at the end of each pass, so this wait needs this pass's own fetch.
        ASSERT_TRUE(waitUntil([&] { return session.requestsTo("/private/v1/contacts/1").size() > 0; }));
        ASSERT_TRUE(waitUntilNoRequestUnderWay());
        EXPECT_EQ(text(QStringLiteral("infoEmail")), QString::fromUtf8(c.email)) << c.name;
        EXPECT_EQ(text(QStringLiteral("infoPhone")), QString::fromUtf8(c.phone)) << c.name;
        EXPECT_EQ(text(QStringLiteral("infoBirthdate")), QString::fromUtf8(c.birthdate)) << c.name;
        EXPECT_EQ(text(QStringLiteral("infoAddress")), QString::fromUtf8(c.address)) << c.name;
        auto* visits = find<widgets::PaginatedTable>(QStringLiteral("visitsTable"));
        // An ASSERT here ends the whole test at the first case that fails, and the remaining cases
        // do not run.
        ASSERT_EQ(visits->shownRowCount(), c.visits) << c.name;
        if (c.visits > 0) {
            EXPECT_EQ(visits->cellText(0, 2), QString::fromUtf8(c.value)) << c.name;
        }
        // The failure text is empty unless the fetch failed, and then it ends with the server's
        // messages value.
        EXPECT_EQ(visits->failureText(),
                  fails ? QStringLiteral("Não foi possível carregar o cliente: fora do ar") : QString())
            << c.name;
        if (fails)
            testsupport::saveScreenshot(&window, QStringLiteral("customer_info_failed"));
        // Closing the detail and clearing the log lets the next case open it and wait from a clean
        // start.
        window.navigator().popToFirst();
        session.backend().clearRequests();
    }
}

} // namespace
