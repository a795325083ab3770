/*
 * Checks how cashier records are read from backend JSON. Cashier, CheckCashier and PositionCashier
 * are read through fromJson and the array readers, and ShowCashier is built through its
 * constructor. Fixtures are edited case by case with withChanges. Read errors are checked with
 * expectReadError for the field they name.
 */
#include "core/records/cashier.h"
#include "core/records/check_cashier.h"
#include "core/records/position_cashier.h"
#include "core/records/show_cashier.h"

#include "record_fixture.h"

namespace {

// The two dates carry different zones, -03:00 and Z, and the closer name and end amount are null.
const char* const kCashier =
    R"({"id": 12, "created_at": "2024-03-05T08:00:00.000-03:00", "opened_by_name": "Bia",
    "start_amount": "100.00", "updated_at": "2024-03-05T18:30:00.000Z", "closed_by_name": null,
    "total_amount": "950.50", "end_amount": null})";

const char* const kPosition = R"({"id": 12, "opened_by": {"id": 3, "name": "Bia"}, "start_amount": "100.00",
    "outgoing": "10.00", "pickup": "50.00", "complement": "0.00", "total": 950.5, "end_amount": "900.50",
    "closing": "900.50", "deposit": "0.00", "note": "ok", "payments": [{"name": "Dinheiro", "total": "500.00"}],
    "created_at": "2024-03-05T08:00:00.000-03:00", "updated_at": null, "closed_at": null})";

QDateTime local(int h, int mi) {
    return QDateTime(QDate(2024, 3, 5), QTime(h, mi), Qt::LocalTime);
}

TEST(CashierTest, CashierDatesAreLocalWallClockAndRequired) {
    const Cashier cashier = Cashier::fromJson(Json::parse(kCashier));
    // Both dates keep their written wall clock as local time, whatever zone the text names.
    EXPECT_EQ(cashier.created_at, local(8, 0));
    EXPECT_EQ(cashier.updated_at, local(18, 30));
    EXPECT_EQ(cashier.start_amount, QStringLiteral("100.00"));
    EXPECT_EQ(cashier.end_amount, std::nullopt);
    // Each date is required: null or "<missing>" throws.
    for (const char* changes : {R"({"created_at": null})", R"({"updated_at": "<missing>"})"})
        EXPECT_THROW(Cashier::fromJson(withChanges(kCashier, changes)), RecordReadError) << changes;
    // Inside the array reader, the error place puts the element's index before the field.
    expectReadError([] { cashiersFromJsonArray(Json::parse(R"([{"id": 1}])")); }, "[0].created_at",
                    "no dates");
    EXPECT_EQ(cashiersFromJsonArray(Json::array({Json::parse(kCashier)})).size(), 1);
}

TEST(CashierTest, CheckCashierKeepsANullDate) {
    // An id of -1 is the no-open-cashier marker and reads without any date.
    const CheckCashier none = CheckCashier::fromJson(Json::parse(R"({"id": -1})"));
    EXPECT_EQ(none.id, CheckCashier::kNoOpenCashier);
    EXPECT_EQ(none.created_at, std::nullopt);
    const CheckCashier open = CheckCashier::fromJson(
        Json::parse(R"({"id": 12, "created_at": "2024-03-05T08:00:00.000Z", "start_amount": "100.00"})"));
    EXPECT_EQ(open.created_at, local(8, 0));
    // A bare time does not fit the date pattern and throws.
    EXPECT_THROW(CheckCashier::fromJson(Json::parse(R"({"id": 12, "created_at": "08:00"})")),
                 RecordReadError);
}

TEST(CashierTest, PositionDefaultsAndTextForms) {
    const PositionCashier read = PositionCashier::fromJson(Json::parse(kPosition));
    EXPECT_EQ(read.opened_by, QStringLiteral("Bia"));
    // A numeric total is kept as text, so 950.5 reads as "950.5".
    EXPECT_EQ(read.total, QStringLiteral("950.5"));
    ASSERT_EQ(read.payments.size(), 1);
    // Payments stay as raw JSON objects.
    EXPECT_EQ(read.payments[0], Json::parse(R"({"name": "Dinheiro", "total": "500.00"})"));
    // created_at is kept as its text, zone included, and is not parsed.
    EXPECT_EQ(read.created_at, QStringLiteral("2024-03-05T08:00:00.000-03:00"));

    const PositionCashier nulls = PositionCashier::fromJson(withChanges(
        kPosition,
        R"({"pickup": null, "end_amount": null, "closing": null, "deposit": "<missing>", "total": "<missing>"})"));
    // A null pickup and a "<missing>" deposit both default to the text "0.0".
    for (const auto& amount : {nulls.pickup, nulls.deposit})
        EXPECT_EQ(amount, QStringLiteral("0.0"));
    // Never taken for a closing at 0.
    EXPECT_EQ(nulls.end_amount, std::nullopt);
    EXPECT_EQ(nulls.closing, std::nullopt);
    // A "<missing>" total becomes the text "null", while a text or an integer passes through as
    // written.
    EXPECT_EQ(nulls.total, QStringLiteral("null"));
    EXPECT_EQ(PositionCashier::fromJson(withChanges(kPosition, R"({"total": "12.50"})")).total,
              QStringLiteral("12.50"));
    EXPECT_EQ(PositionCashier::fromJson(withChanges(kPosition, R"({"total": 12})")).total,
              QStringLiteral("12"));
}

TEST(CashierTest, PositionFailures) {
    // A plain string where an object is wanted, a number where a text is wanted, or a payment that
    // is not an object each fails at that key; the payment fails at its index.
    const struct {
        const char* changes;
        const char* place;
    } cases[] = {
        {R"({"payments": "<missing>"})", "payments"}, {R"({"payments": null})", "payments"},
        {R"({"payments": [1]})", "payments[0]"},      {R"({"opened_by": "<missing>"})", "opened_by"},
        {R"({"opened_by": "Bia"})", "opened_by"},     {R"({"pickup": 50})", "pickup"},
        {R"({"created_at": 5})", "created_at"},
    };
    for (const auto& c : cases)
        expectReadError([&] { PositionCashier::fromJson(withChanges(kPosition, c.changes)); }, c.place,
                        c.changes);
    EXPECT_EQ(positionFromJsonArray(Json::array({Json::parse(kPosition)}))[0].id, 12);
}

TEST(CashierTest, ShowCashierIsBuiltFromItsParts) {
    const QList<Json> cashier{Json::parse(R"({"id": 12})")};
    // A summary whose pickups and dates are empty still compares unequal to a default one.
    const ShowCashier summary(QStringLiteral("10.00"), QStringLiteral("0.00"), std::nullopt, cashier, {});
    EXPECT_EQ(summary.debits, QStringLiteral("10.00"));
    EXPECT_EQ(summary.pickups, std::nullopt);
    EXPECT_EQ(summary.cashier, cashier);
    EXPECT_EQ(summary.created_at, std::nullopt);
    EXPECT_NE(summary, ShowCashier());
}

} // namespace
