/*
 * Checks the id-and-name reference readers through one shared routine, then the credit and state
 * readers with their extra text fields. Each list reader should read a null name as absent and
 * report errors as [index].field.
 */
#include "core/records/categorie.h"
#include "core/records/channel.h"
#include "core/records/city.h"
#include "core/records/credit.h"
#include "core/records/payment.h"
#include "core/records/statie.h"

#include "record_fixture.h"

namespace {

const char* const kList = R"([{"id": 1, "name": "Um"}, {"id": 2, "name": null}])";

// Runs one list reader over two records, the second with a null name. It then expects a fractional
// id to fail at [0].id and a numeric name to fail at [0].name.
template <class Record> void expectIdAndNameList(QList<Record> (*read)(const Json&), const char* label) {
    const QList<Record> records = read(Json::parse(kList));
    ASSERT_EQ(records.size(), 2) << label;
    EXPECT_EQ(records[0].id, 1) << label;
    EXPECT_EQ(records[0].name, QStringLiteral("Um")) << label;
    EXPECT_EQ(records[1].name, std::nullopt) << label;
    expectReadError([&] { read(Json::parse(R"([{"id": 1.0}])")); }, "[0].id", label);
    expectReadError([&] { read(Json::parse(R"([{"name": 1}])")); }, "[0].name", label);
}

TEST(ReferenceTest, IdAndNameRecordsShareOneReading) {
    expectIdAndNameList<Channel>(channelsFromJsonArray, "channels");
    expectIdAndNameList<Payment>(paymentFromJsonArray, "payments");
    expectIdAndNameList<Categorie>(categoriesFromJsonArray, "categories");
    expectIdAndNameList<City>(citiesFromJsonArray, "cities");
}

// Single-record readers report error places without an index, as image_url or id.
TEST(ReferenceTest, CreditsAndStates) {
    const auto credits =
        creditFromJsonArray(Json::parse(R"([{"id": 1, "name": "Visa", "image_url": "https://x/visa.png"}])"));
    ASSERT_EQ(credits.size(), 1);
    EXPECT_EQ(credits[0].image_url, QStringLiteral("https://x/visa.png"));
    expectReadError([] { Credit::fromJson(Json::parse(R"({"image_url": 1})")); }, "image_url", "credit");
    const auto states =
        statesFromJsonArray(Json::parse(R"([{"id": 25, "short_name": "SP", "full_name": "São Paulo"}])"));
    ASSERT_EQ(states.size(), 1);
    EXPECT_EQ(states[0].short_name, QStringLiteral("SP"));
    EXPECT_EQ(states[0].full_name, QStringLiteral("São Paulo"));
    expectReadError([] { Statie::fromJson(Json::parse(R"({"id": "25"})")); }, "id", "state");
}

} // namespace
