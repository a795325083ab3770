/*
 * Checks two entry readers. Entries is a finance entry whose amount is lenient while its dates and
 * creator are strict. EntriesCashier receives its flags and amount as texts, and its missing
 * labels fall back to a dash. Each table row edits a shared fixture through withChanges and states
 * the value or error place it expects.
 */
#include "core/records/entries.h"
#include "core/records/entries_cashier.h"

#include "record_fixture.h"

namespace {

// The finance entry fixture. Its timestamps carry a -03:00 offset, and deleted_at is null so the
// optional date is seen empty.
const char* const kEntry = R"({"id": 1, "unit_id": 2, "category_id": 3, "created_by_id": 4, "cashier_id": 12,
    "payment_metod_id": 6, "relatable_id": 41, "amount": "12.50", "description": "Venda", "status": "PAID",
    "relatable_type": "Sale", "operation": "credit", "payment_method": {"id": 6, "name": "Pix"},
    "created_by_name": "Bia", "created_at": "2024-03-05T14:07:09.120-03:00",
    "updated_at": "2024-03-05T14:07:09.120-03:00", "due_date": "2024-03-05", "deleted_at": null,
    "created_by": {"id": 4, "name": "Bia"}})";

const char* const kCashierEntry =
    R"({"id": 1, "sale_id": 41, "amount": "25.50", "category": {"name": "Vendas"},
    "payment_method": {"name": "Pix"}, "created_by": {"name": "Bia"}, "description": "Venda 41",
    "operation": "credit", "is_sale": "true", "can_delete": "false",
    "created_at": "2024-03-05T14:07:09.120-03:00"})";

TEST(EntriesTest, FinanceEntryAmountsAndPaymentMethod) {
    // Amount accepts a JSON integer, a fraction or a numeric text, and becomes absent instead of
    // failing for unreadable text or null. paymentMethodName() gives NDA unless payment_method is
    // an object with a name.
    const struct {
        const char* changes;
        std::optional<double> amount;
        std::optional<QString> method;
    } cases[] = {
        {R"({"amount": 12})", 12.0, QStringLiteral("Pix")},
        {R"({"amount": 12.5})", 12.5, QStringLiteral("Pix")},
        {R"({"amount": "12.50"})", 12.5, QStringLiteral("Pix")},
        {R"({"amount": "doze"})", std::nullopt, QStringLiteral("Pix")},
        {R"({"amount": null, "payment_method": "<missing>"})", std::nullopt, QStringLiteral("NDA")},
        {R"({"payment_method": null})", 12.5, QStringLiteral("NDA")},
        {R"({"payment_method": "Pix"})", 12.5, QStringLiteral("NDA")},
    };
    for (const auto& c : cases) {
        const Entries entry = Entries::fromJson(withChanges(kEntry, c.changes));
        EXPECT_EQ(entry.amount, c.amount) << c.changes;
        EXPECT_EQ(entry.paymentMethodName(), c.method) << c.changes;
    }
}

TEST(EntriesTest, FinanceEntryDates) {
    const Entries entry = Entries::fromJson(Json::parse(kEntry));
    // due_date is a plain date, read as local midnight and kept in local time.
    EXPECT_EQ(entry.due_date, QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::LocalTime));
    EXPECT_EQ(entry.due_date->timeSpec(), Qt::LocalTime);
    // The test expects the written wall clock, 14:07:09.120, as a local time.
    EXPECT_EQ(entry.created_at, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 120), Qt::LocalTime));
    EXPECT_EQ(entry.deleted_at, std::nullopt);
    EXPECT_EQ(entry.created_by, Json::parse(R"({"id": 4, "name": "Bia"})"));
    EXPECT_EQ(entry.payment_metod_id, 6);
    // Each row fails at the changed key: a due date with a time and zone, a null or missing
    // required timestamp, an unreadable deleted_at, a missing creator, a numeric method name, and
    // a textual cashier_id.
    const struct {
        const char* changes;
        const char* place;
    } failures[] = {
        {R"({"due_date": "2024-03-05T00:00:00.000Z"})", "due_date"},
        {R"({"created_at": null})", "created_at"},
        {R"({"updated_at": "<missing>"})", "updated_at"},
        {R"({"deleted_at": "ontem"})", "deleted_at"},
        {R"({"created_by": "<missing>"})", "created_by"},
        {R"({"payment_method": {"name": 6}})", "payment_method.name"},
        {R"({"cashier_id": "12"})", "cashier_id"},
    };
    for (const auto& c : failures)
        expectReadError([&] { Entries::fromJson(withChanges(kEntry, c.changes)); }, c.place, c.changes);
    EXPECT_EQ(entriesFromJsonArray(Json::array({Json::parse(kEntry)}))[0].id, 1);
}

TEST(EntriesTest, CashierEntryFlagsAreTexts) {
    // Flags are read only from texts. Exactly "true" or "false" gives a value. A JSON boolean, a
    // number, null, a missing key, or another letter case such as TRUE leaves the flag absent.
    const struct {
        const char* changes;
        std::optional<bool> isSale;
        std::optional<bool> canDelete;
    } cases[] = {
        {R"({})", true, false},
        {R"({"is_sale": true, "can_delete": false})", std::nullopt, std::nullopt},
        {R"({"is_sale": "TRUE", "can_delete": "true"})", std::nullopt, true},
        {R"({"is_sale": "false", "can_delete": "<missing>"})", false, std::nullopt},
        {R"({"is_sale": 1, "can_delete": null})", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const EntriesCashier entry = EntriesCashier::fromJson(withChanges(kCashierEntry, c.changes));
        EXPECT_EQ(entry.isSale, c.isSale) << c.changes;
        EXPECT_EQ(entry.can_delete, c.canDelete) << c.changes;
    }
}

TEST(EntriesTest, CashierEntryDefaultsAndRequiredCreator) {
    const EntriesCashier full = EntriesCashier::fromJson(Json::parse(kCashierEntry));
    EXPECT_EQ(full.category, QStringLiteral("Vendas"));
    EXPECT_EQ(full.payment_method, QStringLiteral("Pix"));
    EXPECT_EQ(full.charged, QStringLiteral("Bia"));
    // Here amount, category and description are missing and payment_method is null. Amount falls
    // back to the text 0.0, and the labels fall back to a dash.
    const EntriesCashier bare = EntriesCashier::fromJson(withChanges(
        kCashierEntry,
        R"({"amount": "<missing>", "category": "<missing>", "payment_method": null, "description": "<missing>"})"));
    EXPECT_EQ(bare.amount, QStringLiteral("0.0"));
    EXPECT_EQ(bare.category, QStringLiteral("-"));
    EXPECT_EQ(bare.payment_method, QStringLiteral("-"));
    EXPECT_EQ(bare.description, QStringLiteral("-"));
    // Unlike the finance entry, the cashier entry rejects a numeric amount and a category given as
    // text instead of an object. It also requires both created_by and created_at.
    const struct {
        const char* changes;
        const char* place;
    } failures[] = {
        {R"({"created_by": "<missing>"})", "created_by"},
        {R"({"category": "Vendas"})", "category"},
        {R"({"amount": 25.5})", "amount"},
        {R"({"created_at": "<missing>"})", "created_at"},
    };
    for (const auto& c : failures)
        expectReadError([&] { EntriesCashier::fromJson(withChanges(kCashierEntry, c.changes)); }, c.place,
                        c.changes);
    EXPECT_EQ(entriesCashierFromJsonArray(Json::array({Json::parse(kCashierEntry)}))[0].sale_id, 41);
}

} // namespace
