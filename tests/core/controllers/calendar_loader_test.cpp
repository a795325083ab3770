/*
 * Tests CalendarLoader against a signed-in test backend holding three appointments: 1 for
 * professional 2, 2 canceled for professional 3, and 3 for professional 3 that has already
 * started. The fixture records each loaded signal as a list of entry ids and each failed signal as
 * its reason, with the clock fixed. The tests check four things. The professional list is fetched
 * once and reused, and a chosen professional narrows the ids. An older load that answers last is
 * dropped. A failure reports the backend's reason and caches no professionals, so a later load
 * fetches them again.
 */
#include "core/backend/api_service.h"
#include "core/controllers/calendar_loader.h"
#include "core/runtime/app_settings.h"
#include "support/app_session.h"
#include "support/fixed_clock.h"
#include "support/no_request_under_way.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using testsupport::waitUntil;

// Only id, professional, start and status vary; every end is 23:00Z on the 10th.
Json appointment(long long id, long long professional, const char* start, const char* status = "SCHEDULED") {
    return Json{{"id", id},
                {"customer_id", 1},
                {"customer_name", "Maria Oliveira"},
                {"professional_id", professional},
                {"service_id", 1},
                {"note", ""},
                {"status", status},
                {"started_at", start},
                {"ended_at", "2024-05-10T23:00:00.000Z"},
                {"created_by_id", 1},
                {"created_at", "2024-05-01T09:00:00.000-03:00"}};
}

class CalendarLoaderTest : public ::testing::Test {
protected:
    CalendarLoaderTest() {
        auto signin =
            ApiService::signin(QStringLiteral("operador@quorvel.com.br"), QStringLiteral("quorvel123"));
        EXPECT_TRUE(waitUntil([&] { return signin.isFinished(); }));
        session.backend().clearRequests();
        session.backend().withData([](standin::BackendData& data) {
            // Appointment 2 is canceled, so every unfiltered load reports only 1 and 3.
            data.appointments = {appointment(1, 2, "2024-05-10T17:00:00.000Z"),
                                 appointment(2, 3, "2024-05-10T13:00:00.000Z", "CANCELED"),
                                 appointment(3, 3, "2024-05-09T12:00:00.000Z")};
        });
        QObject::connect(&loader, &CalendarLoader::loaded, [this](const std::vector<CalendarEntry>& entries) {
            reports.push_back(ids(entries));
        });
        QObject::connect(&loader, &CalendarLoader::failed,
                         [this](const ApiError& error) { failures.push_back(error.reason()); });
    }
    static std::vector<qint64> ids(const std::vector<CalendarEntry>& entries) {
        std::vector<qint64> shown;
        for (const CalendarEntry& entry : entries)
            shown.push_back(entry.id);
        return shown;
    }
    std::size_t requestsTo(const std::string& path) const { return session.requestsTo(path).size(); }

    testsupport::AppSession session;
    testsupport::FixedClock clock{QDateTime(QDate(2024, 5, 10), QTime(8, 0))};
    CalendarLoader loader;
    std::vector<std::vector<qint64>> reports;
    std::vector<QString> failures;
};

TEST_F(CalendarLoaderTest, FetchesTheProfessionalsOnceAndFiltersByTheChosenOne) {
    loader.load();
    ASSERT_TRUE(waitUntil([&] { return reports.size() == 1; }));
    // The canceled 2 is left out, while 3 is shown although it started before the fixed clock.
    EXPECT_EQ(reports[0], (std::vector<qint64>{1, 3}));
    ASSERT_TRUE(loader.professionals());
    QStringList names;
    for (const ScheduleProfessional& professional : *loader.professionals())
        names << professional.name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("Indiferente"), QStringLiteral("Ana Souza"),
                                  QStringLiteral("Bruno Lima")}));

    loader.load(3);
    ASSERT_TRUE(waitUntil([&] { return reports.size() == 2; }));
    EXPECT_EQ(reports[1], std::vector<qint64>{3});
    // The second load reused the first one's professionals: one users request against two
    // appointment requests.
    EXPECT_EQ(requestsTo("/private/v1/users/list"), 1U);
    EXPECT_EQ(requestsTo("/appointments"), 2U);
}

TEST_F(CalendarLoaderTest, OnlyTheLatestLoadReportsWhenAnOlderAnswerArrivesLast) {
    // The first load goes to a backend that answers it, with no appointment, once the second has
    // reported.
    standin::BackendServer lateBackend;
    lateBackend.start();
    // This server answers /appointments with an empty list but holds the answer until release. The
    // first load is therefore still under way when the second is made.
    lateBackend.overrideRoute("GET", "/appointments", {200, "application/json", R"({"appointments":[]})"});
    lateBackend.hold("/appointments");
    // Points the backend at the late server only for the first load and back again before the
    // second.
    AppSettings::setOverride(AppSetting::BackendUrl, QString::fromStdString(lateBackend.baseUrl()));
    loader.load();
    // Waits until the held request has reached the late server, so the first load is really under
    // way.
    ASSERT_TRUE(waitUntil([&] { return !lateBackend.requests().empty(); }));
    AppSettings::setOverride(AppSetting::BackendUrl, QString::fromStdString(session.backend().baseUrl()));
    loader.load(2);
    ASSERT_TRUE(waitUntil([&] { return !reports.empty(); }));
    lateBackend.release("/appointments");
    ASSERT_TRUE(testsupport::waitUntilNoRequestUnderWay());
    // Only the second load's ids, {1} for professional 2, are reported; the first load's empty
    // answer, arriving last, is not.
    EXPECT_EQ(reports, (std::vector<std::vector<qint64>>{{1}}));
}

TEST_F(CalendarLoaderTest, AFailedLoadIsReportedAsSuchAndALaterOneFetchesTheProfessionals) {
    struct Case {
        const char* path;
        std::string body;
        QString reason;
    };
    // In the third case the "<html>" body cannot be read as the backend's JSON, so the reason
    // falls back to one naming the HTTP status.
    for (const Case& failure :
         {Case{"/appointments", R"({"messages":"fora do ar"})", QStringLiteral("fora do ar")},
          Case{"/private/v1/users/list", R"({"messages":"fora do ar"})", QStringLiteral("fora do ar")},
          Case{"/appointments", "<html>", QStringLiteral("erro interno do servidor (HTTP 500)")}}) {
        failures.clear();
        session.backend().overrideRoute("GET", failure.path, {500, "application/json", failure.body, 0ms});
        loader.load();
        ASSERT_TRUE(waitUntil([&] { return failures.size() == 1; })) << failure.path;
        EXPECT_EQ(failures[0], failure.reason) << failure.path;
        EXPECT_TRUE(reports.empty()) << failure.path;
        // No professionals are kept even when only the appointments request failed and the users
        // request succeeded.
        EXPECT_FALSE(loader.professionals()) << failure.path;
        session.backend().clearOverrides();
    }
    // With the overrides cleared, the same loader succeeds and fetches the professionals again.
    loader.load();
    ASSERT_TRUE(waitUntil([&] { return reports.size() == 1; }));
    EXPECT_EQ(reports[0], (std::vector<qint64>{1, 3}));
    EXPECT_TRUE(loader.professionals());
}

} // namespace
