/*
 * Checks the readers for report rows, appointment history entries and stock materials. Report
 * totals are lenient, unlike the counts and ids around them. Appointment times other than
 * created_at are kept as the texts received.
 */
#include "core/records/appoitment_model.h"
#include "core/records/item_per_professional.h"
#include "core/records/mymaterial.h"
#include "core/records/sale_per_professional.h"

#include "record_fixture.h"

namespace {

// products_total is written as 2.5e1 to show that exponent notation is read as 25.
const char* const kReportRow = R"({"professional_name": "Bia", "sales_count": 4, "services_total": 10.0,
    "products_total": 2.5e1, "products_services_total": 35.0, "payments": [{"name": "Pix", "total": 35.0}]})";

const char* const kAppointment = R"({"id": 1, "customer_id": 9, "customer_name": "Ana",
    "customer_federal_tax_id": "123", "customer_email": null, "customer_phone": "11", "professional_id": 3,
    "service_id": 8, "note": null, "status": "scheduled", "started_at": "2024-03-05T14:00:00.000-03:00",
    "ended_at": "2024-03-05T15:00:00.000-03:00", "deleted_at": null, "created_by_id": 3, "updated_by_id": null,
    "created_at": "2024-03-01T09:00:00.000-03:00", "user_name": "Bia", "changes_to_text": "Criado"})";

TEST(ReportTest, ReportTotalsTakeAnyNumberAndAnUnreadableOneIsAbsent) {
    const SalePerProfessional row = SalePerProfessional::fromJson(Json::parse(kReportRow));
    EXPECT_EQ(row.services_total, 10.0);
    EXPECT_EQ(row.products_total, 25.0);
    ASSERT_EQ(row.payments.size(), 1);
    EXPECT_TRUE(
        SalePerProfessional::fromJson(withChanges(kReportRow, R"({"payments": null})")).payments.isEmpty());
    // A total may be a number or a numeric text. An unreadable text, an object or null leaves it
    // absent, while a fractional sales_count or payments given as an object fails.
    const struct {
        const char* changes;
        std::optional<double> services;
    } totals[] = {
        {R"({"services_total": 10})", 10.0},
        {R"({"services_total": "12.50"})", 12.5},
        {R"({"services_total": "dez"})", std::nullopt},
        {R"({"services_total": {"valor": 1}})", std::nullopt},
        {R"({"services_total": null})", std::nullopt},
    };
    for (const auto& c : totals)
        EXPECT_EQ(SalePerProfessional::fromJson(withChanges(kReportRow, c.changes)).services_total,
                  c.services)
            << c.changes;
    const struct {
        const char* changes;
        const char* place;
    } failures[] = {
        {R"({"sales_count": 4.0})", "sales_count"},
        {R"({"payments": {"name": "Pix"}})", "payments"},
    };
    for (const auto& c : failures)
        expectReadError([&] { SalePerProfessional::fromJson(withChanges(kReportRow, c.changes)); }, c.place,
                        c.changes);
    // Payments are kept as raw JSON values without checking their elements, and an empty object
    // still yields a row.
    const auto rows = salesProfissionalFromJsonArray(Json::parse(R"([{"payments": [1, "a"]}, {}])"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].payments, (QList<Json>{1, "a"}));
}

TEST(ReportTest, AppointmentKeepsItsTimesAsTexts) {
    const AppoitmentModel appointment = AppoitmentModel::fromJson(Json::parse(kAppointment));
    // started_at keeps its text with the offset. created_at is parsed into a local time holding
    // the written wall clock, and a null created_at fails.
    EXPECT_EQ(appointment.started_at, QStringLiteral("2024-03-05T14:00:00.000-03:00"));
    EXPECT_EQ(appointment.created_at, QDateTime(QDate(2024, 3, 1), QTime(9, 0), Qt::LocalTime));
    EXPECT_EQ(appointment.updated_by_id, std::nullopt);
    EXPECT_EQ(appointment.changes_to_text, QStringLiteral("Criado"));
    expectReadError([] { AppoitmentModel::fromJson(withChanges(kAppointment, R"({"created_at": null})")); },
                    "created_at", "no creation time");
    expectReadError([] { AppoitmentModel::fromJson(withChanges(kAppointment, R"({"service_id": "8"})")); },
                    "service_id", "text id");
    expectReadError([] { AppoitmentModel::fromJson(withChanges(kAppointment, R"({"started_at": 1})")); },
                    "started_at", "number time");
    EXPECT_EQ(appointementsFromJsonArray(Json::array({Json::parse(kAppointment)}))[0].id, 1);
}

TEST(ReportTest, MaterialQuantitiesAreIntegers) {
    const auto materials = mymaterialsFromJsonArray(
        Json::parse(R"([{"id": 1, "name": "Luva", "available": 3, "minimum_quantity": 10}])"));
    ASSERT_EQ(materials.size(), 1);
    EXPECT_EQ(materials[0].available, 3);
    EXPECT_EQ(materials[0].minimum_quantity, 10);
    // A quantity of 3.5 fails at available, since quantities must be JSON integers.
    expectReadError([] { Mymaterial::fromJson(Json::parse(R"({"available": 3.5})")); }, "available",
                    "fraction");
    // ItemPerProfessional is built directly here rather than read from JSON, and the field left
    // out of the initializer starts empty.
    const ItemPerProfessional items{.total = 2, .professionals = {Json::parse(R"({"id": 3})")}};
    EXPECT_EQ(items.total, 2);
    EXPECT_TRUE(items.items.isEmpty());
}

} // namespace
