/*
 * Checks that Customer::fromJson flattens the nested customer payload: phones and emails keep only
 * the first entry's text, city, state and channel keep only their object's id, and country keeps
 * its name. Each table row starts from the full fixture and changes one key through withChanges.
 * Wrong JSON kinds must raise RecordReadError naming the path of the bad value, including list
 * indexes.
 */
#include "core/records/customer.h"

#include "record_fixture.h"

namespace {

// The full fixture that every test edits. Phones holds two entries so the first-entry rule is
// visible, and complement is null to show an optional left empty.
const char* const kCustomer = R"({"id": 9, "short_name": "Ana", "phones": [{"number": "11 9999-0000"},
    {"number": "11 8888-0000"}], "emails": [{"address": "ana@x.com"}], "zip": "01001000", "address": "Praça",
    "address_number": "1", "city": {"id": 5, "name": "São Paulo"}, "country": {"name": "Brasil"},
    "state": {"id": 25, "short_name": "SP"}, "neighborhood": "Sé", "gender": "F", "birthdate": "1990-01-31",
    "complement": null, "federal_tax_id": "12345678909", "contributor_type": "9",
    "channel": {"id": 3, "name": "Instagram"}})";

TEST(CustomerTest, ReadsNestedValuesAndFirstContacts) {
    const Customer customer = Customer::fromJson(Json::parse(kCustomer));
    EXPECT_EQ(customer.phones, QStringLiteral("11 9999-0000"));
    EXPECT_EQ(customer.emails, QStringLiteral("ana@x.com"));
    EXPECT_EQ(customer.city, 5);
    EXPECT_EQ(customer.country, QStringLiteral("Brasil"));
    EXPECT_EQ(customer.state, 25);
    EXPECT_EQ(customer.channel, 3);
    EXPECT_EQ(customer.birthdate, QStringLiteral("1990-01-31"));
    EXPECT_EQ(customer.complement, std::nullopt);
    EXPECT_EQ(customer.contributor_type, QStringLiteral("9"));
}

TEST(CustomerTest, DefaultsAndPlainValues) {
    // An empty, missing or non-list phones value gives an empty text instead of failing. Channel
    // falls back to 0 unless it is an object with an id, so even a bare 3 reads as 0. City given
    // as a bare 5 stays 5, but turns absent when null or when its object lacks an id.
    const struct {
        const char* changes;
        std::optional<QString> phones;
        std::optional<qint64> channel;
        std::optional<qint64> city;
    } cases[] = {
        {R"({"phones": []})", QString(), 3, 5},
        {R"({"phones": "<missing>"})", QString(), 3, 5},
        {R"({"phones": "11 9999"})", QString(), 3, 5},
        {R"({"channel": {}})", QStringLiteral("11 9999-0000"), 0, 5},
        {R"({"channel": null})", QStringLiteral("11 9999-0000"), 0, 5},
        {R"({"channel": "<missing>"})", QStringLiteral("11 9999-0000"), 0, 5},
        {R"({"channel": 3})", QStringLiteral("11 9999-0000"), 0, 5},
        {R"({"city": 5})", QStringLiteral("11 9999-0000"), 3, 5},
        {R"({"city": null})", QStringLiteral("11 9999-0000"), 3, std::nullopt},
        {R"({"city": {"name": "X"}})", QStringLiteral("11 9999-0000"), 3, std::nullopt},
    };
    for (const auto& c : cases) {
        const Customer customer = Customer::fromJson(withChanges(kCustomer, c.changes));
        EXPECT_EQ(customer.phones, c.phones) << c.changes;
        EXPECT_EQ(customer.channel, c.channel) << c.changes;
        EXPECT_EQ(customer.city, c.city) << c.changes;
    }
    // Country and state also accept their plain value in place of an object. A null birthdate or
    // an empty emails list becomes an empty text.
    const Customer plain = Customer::fromJson(
        withChanges(kCustomer, R"({"country": "Brasil", "state": 25, "birthdate": null, "emails": []})"));
    EXPECT_EQ(plain.country, QStringLiteral("Brasil"));
    EXPECT_EQ(plain.state, 25);
    EXPECT_EQ(plain.birthdate, QString());
    EXPECT_EQ(plain.emails, QString());
}

// Each row expects the error place as a dotted path with list indexes. For example, a phone number
// given as a JSON number is reported at phones[0].number, and a bare string where a phone object
// belongs is reported at phones[0].
TEST(CustomerTest, WrongKindsFail) {
    const struct {
        const char* changes;
        const char* place;
    } cases[] = {
        {R"({"city": "5"})", "city"},
        {R"({"city": {"id": "5"}})", "city.id"},
        {R"({"state": 25.0})", "state"},
        {R"({"country": 55})", "country"},
        {R"({"channel": {"id": "3"}})", "channel.id"},
        {R"({"phones": [{"number": 119999}]})", "phones[0].number"},
        {R"({"phones": ["11 9999"]})", "phones[0]"},
        {R"({"birthdate": 19900131})", "birthdate"},
    };
    for (const auto& c : cases)
        expectReadError([&] { Customer::fromJson(withChanges(kCustomer, c.changes)); }, c.place, c.changes);
}

TEST(CustomerTest, ListReader) {
    const Json customer = Json::parse(kCustomer);
    // The list reader reads each element on its own, so a record holding only an id gets the
    // channel default 0. A bad element's place is prefixed with its index, giving [1].id.
    const auto customers = custumersFromJsonArray(Json::array({customer, Json::parse(R"({"id": 10})")}));
    ASSERT_EQ(customers.size(), 2);
    EXPECT_EQ(customers[1].id, 10);
    EXPECT_EQ(customers[1].channel, 0);
    expectReadError(
        [&] {
            custumersFromJsonArray(Json::array({customer, Json::parse(R"({"id": "x"})")}));
        },
        "[1].id", "bad second element");
}

} // namespace
