#include "app/navigator.h"
#include "app/views/appointments/month_view.h"
#include "app/views/appointments/schedule_screen.h"
#include "app/views/appointments/status_look.h"
#include "app/views/appointments/time_grid_view.h"
#include "support/screen_fixture.h"
#include "support/screenshot.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace {

using appointments::ScheduleScreen;
using appointments::StatusLook;
using testsupport::waitUntil;

Json appointment(long long id, long long professional, const std::string& start, const std::string& end,
                 const char* status = "SCHEDULED", const char* customer = "Maria Oliveira") {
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

class ScheduleScreenTest : public testsupport::ScreenFixture {
protected:
    ScheduleScreenTest() {
        // 20:00 in Tokyo is 11:00 UTC, 08:00 in Brasília: the calendar opens on 10 May.
        clock.set(QDateTime(QDate(2024, 5, 10), QTime(20, 0)));
        session.backend().withData([](standin::BackendData& data) {
            data.appointments = {
                appointment(501, 2, "2024-05-10T17:00:00.000Z", "2024-05-10T18:00:00.000Z"),
                appointment(502, 3, "2024-05-10T10:00:00.000Z", "2024-05-10T10:20:00.000Z"),
                appointment(503, 2, "2024-05-10T13:00:00.000Z", "2024-05-10T14:00:00.000Z", "CANCELED"),
                appointment(504, 2, "2024-05-10T16:00:00.000-03:00", "2024-05-10T16:45:00.000-03:00",
                            "CONFIRMED", "João Santos"),
                appointment(505, 3, "2024-05-10T17:15:00.000Z", "2024-05-10T17:45:00.000Z", "SCHEDULED",
                            "Padaria Pão Quente Ltda"),
                // The operator's profile is not a professional's: no row of the filter is theirs.
                appointment(506, 1, "2024-05-13T12:00:00.000Z", "2024-05-13T13:00:00.000Z"),
            };
        });
        session.backend().clearRequests();
        window.navigator().replaceAllWithHome(3);
        EXPECT_TRUE(waitUntil([&] { return screen() && !screen()->state().professionals.isEmpty(); }));
    }

    ScheduleScreen* screen() const { return find<ScheduleScreen>(QStringLiteral("ScheduleScreen")); }
    appointments::TimeGrid* dayGrid() const { return screen()->dayView()->grid(); }
    appointments::TimeGrid* weekGrid() const { return screen()->weekView()->grid(); }
    std::vector<qint64> shownIds(const appointments::TimeGrid* grid) const {
        std::vector<qint64> ids;
        for (qint64 id : {501, 502, 503, 504, 505, 506})
            if (grid->tileRect(id))
                ids.push_back(id);
        return ids;
    }
    // The colour of a tile's left border, as painted.
    QColor borderColour(QWidget* grid, const QRect& tile) const {
        return grid->grab().toImage().pixelColor(tile.left() + 2, tile.center().y());
    }
    void chooseTab(int tab) {
        auto* tabs = find<QTabBar>(QStringLiteral("scheduleTabs"));
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    }
    QString rowStyle(int row) const {
        auto* button = find<QPushButton>(QStringLiteral("professionalFilter%1").arg(row));
        return button ? button->findChild<QLabel*>()->styleSheet() : QString();
    }
    QString title() const { return find<QLabel>(QStringLiteral("periodTitle"))->text(); }
};

TEST_F(ScheduleScreenTest, TheDayShowsBrasiliaTimesColouredByStatusAndLeavesCanceledOut) {
    EXPECT_EQ(title(), QStringLiteral("Sexta-feira, 10 de maio de 2024"));
    EXPECT_EQ(shownIds(dayGrid()), (std::vector<qint64>{501, 502, 504, 505}));

    const QRect scheduled = *dayGrid()->tileRect(501);
    EXPECT_NEAR(scheduled.top(), 14 * appointments::TimeGrid::kHourHeight, 2);
    EXPECT_NEAR(scheduled.height(), appointments::TimeGrid::kHourHeight, 3);
    EXPECT_EQ(dayGrid()->entries()[0].text, QStringLiteral(" 14:00 - Maria Oliveira"));
    EXPECT_EQ(borderColour(dayGrid(), scheduled), StatusLook::of(AppointmentStatus::Scheduled).color);
    EXPECT_EQ(borderColour(dayGrid(), *dayGrid()->tileRect(502)),
              StatusLook::of(AppointmentStatus::Late).color);
    EXPECT_EQ(borderColour(dayGrid(), *dayGrid()->tileRect(504)),
              StatusLook::of(AppointmentStatus::Confirmed).color);
    // Twenty minutes are drawn as thirty.
    EXPECT_NEAR(dayGrid()->tileRect(502)->height(), appointments::TimeGrid::kHourHeight / 2, 3);
    // Overlapping appointments share the slot side by side.
    const QRect overlapping = *dayGrid()->tileRect(505);
    EXPECT_LT(scheduled.right(), overlapping.left());
    EXPECT_NEAR(scheduled.width(), overlapping.width(), 2);
    testsupport::saveScreenshot(&window, QStringLiteral("schedule_day"));

    // A click on a free slot makes it the selected date.
    QTest::mouseClick(dayGrid(), Qt::LeftButton, {}, dayGrid()->slotCenter(QDate(2024, 5, 10), 10));
    EXPECT_EQ(screen()->state().selectedDate, QDateTime(QDate(2024, 5, 10), QTime(10, 0), Qt::UTC));
}

TEST_F(ScheduleScreenTest, TheWeekRunsFromSundayAndPutsFridaysAppointmentsInItsColumn) {
    chooseTab(1);
    EXPECT_EQ(title(), QStringLiteral("5 – 11 de maio de 2024"));
    EXPECT_EQ(weekGrid()->firstDay(), QDate(2024, 5, 5));
    EXPECT_EQ(shownIds(weekGrid()), (std::vector<qint64>{501, 502, 504, 505}));
    const QRect friday = *weekGrid()->tileRect(501);
    const QPoint column = weekGrid()->slotCenter(QDate(2024, 5, 10), 14);
    EXPECT_TRUE(friday.contains(QPoint(friday.center().x(), column.y())));
    EXPECT_LT(std::abs(friday.center().x() - column.x()), weekGrid()->width() / 14);
    testsupport::saveScreenshot(&window, QStringLiteral("schedule_week"));

    click(QStringLiteral("nextPeriod"));
    EXPECT_EQ(title(), QStringLiteral("12 – 18 de maio de 2024"));
    EXPECT_EQ(shownIds(weekGrid()), std::vector<qint64>{506});
    click(QStringLiteral("todayButton"));
    EXPECT_EQ(weekGrid()->firstDay(), QDate(2024, 5, 5));
}

TEST_F(ScheduleScreenTest, TheMonthShowsBarsAndATapOnlySelectsTheDay) {
    chooseTab(2);
    EXPECT_EQ(title(), QStringLiteral("Maio de 2024"));
    appointments::MonthView* month = screen()->monthView();
    EXPECT_EQ(month->grid()->firstDay(), QDate(2024, 4, 28));
    EXPECT_EQ(month->agenda()->rowCount(), 4);
    testsupport::saveScreenshot(&window, QStringLiteral("schedule_month"));

    const int pages = window.navigator().entryCount();
    const QRect thirteenth = month->grid()->cellRect(QDate(2024, 5, 13));
    QTest::mouseClick(month->grid(), Qt::LeftButton, {}, thirteenth.center());
    EXPECT_EQ(screen()->state().selectedDate.date(), QDate(2024, 5, 13));
    EXPECT_EQ(month->agenda()->rowCount(), 1);
    EXPECT_EQ(window.navigator().entryCount(), pages);

    // Back on the day view, the selected day is shown.
    chooseTab(0);
    EXPECT_EQ(title(), QStringLiteral("Segunda-feira, 13 de maio de 2024"));
    EXPECT_EQ(shownIds(dayGrid()), std::vector<qint64>{506});
}

TEST_F(ScheduleScreenTest, TheFilterNarrowsToOneProfessionalUntilAtualizarShowsEveryoneAgain) {
    QStringList names;
    for (const ScheduleProfessional& professional : screen()->state().professionals)
        names << professional.name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("Indiferente"), QStringLiteral("Ana Souza"),
                                  QStringLiteral("Bruno Lima")}));

    click(QStringLiteral("professionalFilter2"));
    ASSERT_TRUE(waitUntil([&] { return shownIds(dayGrid()) == std::vector<qint64>{502, 505}; }));
    EXPECT_TRUE(rowStyle(2).contains(QStringLiteral("#9e9e9e")));
    EXPECT_FALSE(rowStyle(1).contains(QStringLiteral("#9e9e9e")));

    click(QStringLiteral("refreshSchedule"));
    ASSERT_TRUE(waitUntil([&] { return shownIds(dayGrid()).size() == 4; }));
    EXPECT_TRUE(rowStyle(2).contains(QStringLiteral("#9e9e9e")));

    // The operator's appointment shows for everyone, and not for a chosen professional.
    click(QStringLiteral("nextPeriod"));
    click(QStringLiteral("nextPeriod"));
    click(QStringLiteral("nextPeriod"));
    EXPECT_EQ(shownIds(dayGrid()), std::vector<qint64>{506});
    click(QStringLiteral("professionalFilter1"));
    ASSERT_TRUE(waitUntil([&] { return shownIds(dayGrid()).empty(); }));
    click(QStringLiteral("professionalFilter0"));
    ASSERT_TRUE(waitUntil([&] { return shownIds(dayGrid()) == std::vector<qint64>{506}; }));

    EXPECT_EQ(requests("GET", "/private/v1/users/list").size(), 1U);
    EXPECT_EQ(requests("GET", "/appointments").size(), 5U);
}

} // namespace
