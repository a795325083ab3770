#pragma once

#include "app/navigator.h"
#include "app/views/appointments/schedule_screen.h"
#include "app/views/appointments/time_grid_view.h"
#include "app/widgets/network_image_cache.h"
#include "support/screen_fixture.h"
#include "support/scripted_picker.h"
#include "support/test_pictures.h"
#include "support/wait_until.h"

#include <QTest>

namespace testsupport {

// The calendar open on Friday 10 May 2024 at 20:00 in Tokyo (11:00 UTC, 08:00 in Brasília),
// over the stand-in holding these appointments of that week, all of customer 1 and service 1
// unless said otherwise:
//   501 Ana, 17:00–18:00 UTC, scheduled (later today); 502 Bruno, 10:00–10:20 UTC, scheduled
//   (passed); 503 Ana, canceled; 504 Ana, 16:00–16:45 in Brasília, confirmed; 505 Bruno,
//   17:15–17:45 UTC, scheduled (overlaps 501); 506 the operator (not a professional), Monday.
// Ana's picture is a plain kAnaColour square served by the stand-in; Bruno's cannot be had.
class ScheduleFixture : public ScreenFixture {
protected:
    static inline const QColor kAnaColour{0x8E, 0x24, 0xAA};

    ScheduleFixture() {
        clock.set(QDateTime(QDate(2024, 5, 10), QTime(20, 0)));
        widgets::NetworkImageCache::instance().clear();
        session.backend().overrideRoute("GET", "/avatars/ana.png",
                                        {200, "image/png", plainPng(QSize(40, 40), kAnaColour), {}});
        session.backend().withData([base = session.backend().baseUrl()](standin::BackendData& data) {
            (*standin::BackendData::byId(data.users, 2))["avatar_url"] = base + "/avatars/ana.png";
            (*standin::BackendData::byId(data.users, 3))["avatar_url"] = base + "/avatars/bruno.png";
            data.appointments = {
                appointment(501, 2, "2024-05-10T17:00:00.000Z", "2024-05-10T18:00:00.000Z"),
                appointment(502, 3, "2024-05-10T10:00:00.000Z", "2024-05-10T10:20:00.000Z"),
                appointment(503, 2, "2024-05-10T13:00:00.000Z", "2024-05-10T14:00:00.000Z", "CANCELED"),
                appointment(504, 2, "2024-05-10T16:00:00.000-03:00", "2024-05-10T16:45:00.000-03:00",
                            "CONFIRMED", "João Santos"),
                appointment(505, 3, "2024-05-10T17:15:00.000Z", "2024-05-10T17:45:00.000Z", "SCHEDULED",
                            "Padaria Pão Quente Ltda"),
                appointment(506, 1, "2024-05-13T12:00:00.000Z", "2024-05-13T13:00:00.000Z"),
            };
            for (const Json& each : data.appointments)
                data.appointmentHistory[each["id"].get<long long>()] = Json::array({each});
        });
        session.backend().clearRequests();
        window.navigator().replaceAllWithHome(3);
        EXPECT_TRUE(waitUntil([&] { return screen() && !screen()->state().professionals.isEmpty(); }));
    }

    static Json appointment(long long id, long long professional, const std::string& start,
                            const std::string& end, const char* status = "SCHEDULED",
                            const char* customer = "Maria Oliveira") {
        return Json{{"id", id},
                    {"customer_id", 1},
                    {"customer_name", customer},
                    {"customer_phone", "31988887777"},
                    {"customer_email", "maria@example.com"},
                    {"professional_id", professional},
                    {"service_id", 1},
                    {"note", "Cliente prefere tesoura"},
                    {"status", status},
                    {"started_at", start},
                    {"ended_at", end},
                    {"created_by_id", 1},
                    {"created_at", "2024-05-02T09:15:00.000-03:00"},
                    {"user_name", "Operador Demo"},
                    {"changes_to_text", "Agendamento criado"}};
    }

    appointments::ScheduleScreen* screen() const {
        return find<appointments::ScheduleScreen>(QStringLiteral("ScheduleScreen"));
    }
    appointments::TimeGrid* dayGrid() const { return screen()->dayView()->grid(); }
    void clickSlot(int hour) {
        QTest::mouseClick(dayGrid(), Qt::LeftButton, {}, dayGrid()->slotCenter(dayGrid()->firstDay(), hour));
    }
    void clickTile(qint64 id) {
        QTest::mouseClick(dayGrid(), Qt::LeftButton, {}, dayGrid()->tileRect(id)->center());
    }
    // The JSON body of the last request with this method and path.
    Json lastBody(const std::string& method, const std::string& path) const {
        const auto sent = requests(method, path);
        return sent.empty() ? Json() : Json::parse(sent.back().body, nullptr, false);
    }

    ScriptedTimePicker timePicker;
};

} // namespace testsupport
