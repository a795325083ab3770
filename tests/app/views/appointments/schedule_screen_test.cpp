/*
 * Checks the schedule screen over the fixture's appointments in its day, week and month tabs, plus
 * the text wrapping of a single calendar tile. The helpers read tiles back through
 * TimeGrid::tileRect for the fixed ids 501–506 and sample painted pixels from a grab of the grid.
 * They also switch tabs by clicking the tab bar and read each professional filter row's label
 * style. The tests cover placement in Brasília time, status colours, pictures fetched over HTTP,
 * period navigation, month selection, and the professional filter with its request counts.
 */
#include "app/views/appointments/calendar_tile.h"
#include "app/views/appointments/month_view.h"
#include "app/views/appointments/status_look.h"
#include "app/widgets/network_image.h"
#include "schedule_fixture.h"
#include "support/screenshot.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

namespace {

using appointments::StatusLook;
using testsupport::waitUntil;

class ScheduleScreenTest : public testsupport::ScheduleFixture {
protected:
    appointments::TimeGrid* weekGrid() const { return screen()->weekView()->grid(); }
    // Returns the fixture ids that have a tile in the grid, in ascending order, so a test can
    // compare the whole set at once.
    std::vector<qint64> shownIds(const appointments::TimeGrid* grid) const {
        std::vector<qint64> ids;
        for (qint64 id : {501, 502, 503, 504, 505, 506})
            if (grid->tileRect(id))
                ids.push_back(id);
        return ids;
    }
    // The colour of a tile's left border, as painted.
    QColor borderColour(QWidget* grid, const QRect& tile) const {
        // Samples two pixels inside the tile's left edge, at its vertical middle.
        return grid->grab().toImage().pixelColor(tile.left() + 2, tile.center().y());
    }
    void chooseTab(int tab) {
        auto* tabs = find<QTabBar>(QStringLiteral("scheduleTabs"));
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    }
    // Style sheet of the name label in filter row N, or an empty string when that row's button
    // does not exist.
    QString rowStyle(int row) const {
        auto* button = find<QPushButton>(QStringLiteral("professionalFilter%1").arg(row));
        return button ? button->findChild<QLabel*>(QStringLiteral("professionalName"))->styleSheet()
                      : QString();
    }
    QString title() const { return find<QLabel>(QStringLiteral("periodTitle"))->text(); }
};

// Friday 10 May with the clock at 11:00 UTC: 501 at 17:00 UTC shows at 14:00, 502 has already
// ended and takes the late colour, and 503 is canceled and gets no tile.
TEST_F(ScheduleScreenTest, TheDayShowsBrasiliaTimesColouredByStatusAndLeavesCanceledOut) {
    EXPECT_EQ(title(), QStringLiteral("Sexta-feira, 10 de maio de 2024"));
    EXPECT_EQ(shownIds(dayGrid()), (std::vector<qint64>{501, 502, 504, 505}));

    const QRect scheduled = *dayGrid()->tileRect(501);
    // The tile's top is 14 hour-heights down the grid: 17:00 UTC minus three hours.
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
    // Pictures come over HTTP; one that cannot be had leaves the default picture.
    const auto pictureColour = [&](qint64 id, int dx) {
        const QRect tile = *dayGrid()->tileRect(id);
        return dayGrid()->grab().toImage().pixelColor(tile.left() + dx, tile.top() + 15);
    };
    // Ana's picture loads asynchronously, so the test waits until its colour is painted 20 pixels
    // into the tile.
    ASSERT_TRUE(waitUntil([&] { return pictureColour(501, 20) == kAnaColour; }));
    EXPECT_EQ(pictureColour(502, 12), QColor(0xC7, 0xCD, 0xD3));
    const auto rowShowsFallback = [&](int row) {
        return find<QPushButton>(QStringLiteral("professionalFilter%1").arg(row))
            ->findChild<widgets::NetworkImage*>()
            ->showsFallback();
    };
    ASSERT_TRUE(waitUntil([&] { return !rowShowsFallback(1); }));
    // Rows 0 and 2 keep the fallback picture; only Ana's row, row 1, loads one.
    EXPECT_TRUE(rowShowsFallback(0));
    EXPECT_TRUE(rowShowsFallback(2));
    // Overlapping appointments share the slot side by side.
    const QRect overlapping = *dayGrid()->tileRect(505);
    // 501 and 505 overlap from 17:15 to 17:45 UTC, so they are drawn in two columns of equal width
    // with 505 on the right.
    EXPECT_LT(scheduled.right(), overlapping.left());
    EXPECT_NEAR(scheduled.width(), overlapping.width(), 2);
    testsupport::saveScreenshot(&window, QStringLiteral("schedule_day"));
}

TEST_F(ScheduleScreenTest, TheWeekRunsFromSundayAndPutsFridaysAppointmentsInItsColumn) {
    chooseTab(1);
    EXPECT_EQ(title(), QStringLiteral("5 – 11 de maio de 2024"));
    EXPECT_EQ(weekGrid()->firstDay(), QDate(2024, 5, 5));
    EXPECT_EQ(shownIds(weekGrid()), (std::vector<qint64>{501, 502, 504, 505}));
    // 501 must sit in Friday's column: its rectangle covers the y of the 14:00 slot, and its
    // centre lies within one fourteenth of the grid's width (half of a seven-column day) from that
    // slot's centre.
    const QRect friday = *weekGrid()->tileRect(501);
    const QPoint column = weekGrid()->slotCenter(QDate(2024, 5, 10), 14);
    EXPECT_TRUE(friday.contains(QPoint(friday.center().x(), column.y())));
    EXPECT_LT(std::abs(friday.center().x() - column.x()), weekGrid()->width() / 14);
    testsupport::saveScreenshot(&window, QStringLiteral("schedule_week"));

    // The next week holds only 506 on Monday 13 May; the today button brings the grid back to the
    // week starting 5 May.
    click(QStringLiteral("nextPeriod"));
    EXPECT_EQ(title(), QStringLiteral("12 – 18 de maio de 2024"));
    EXPECT_EQ(shownIds(weekGrid()), std::vector<qint64>{506});
    click(QStringLiteral("todayButton"));
    EXPECT_EQ(weekGrid()->firstDay(), QDate(2024, 5, 5));
}

TEST(CalendarTileTest, AnEntryTooLongForItsTileEndsWithAnEllipsisOnTheLastLineShown) {
    QFont font;
    font.setPixelSize(appointments::CalendarTile::kTextPixelSize);
    const QFontMetricsF metrics(font);
    const QString entry = QStringLiteral(" 14:00 - Maria Oliveira");
    // One pixel wider than " 14:00 - Maria", so that part fits on a line and "Oliveira" has to
    // wrap.
    const qreal twoWords = metrics.horizontalAdvance(QStringLiteral(" 14:00 - Maria")) + 1;
    const struct {
        const char* name;
        qreal width;
        int lines;
        QStringList shown;
    } cases[] = {
        {"room for all", 500, 2, {entry}},
        {"two lines", twoWords, 2, {QStringLiteral(" 14:00 - Maria"), QStringLiteral("Oliveira")}},
        {"one line of two", twoWords, 1, {metrics.elidedText(entry, Qt::ElideRight, twoWords)}},
    };
    // With one line allowed, the result must match Qt's own right elision of the whole entry at
    // that width.
    for (const auto& each : cases) {
        const QStringList shown = appointments::CalendarTile::wrappedLines(font, entry, each.width, each.lines);
        EXPECT_EQ(shown, each.shown) << each.name;
    }
    // A week's column: the time shows, and the name's cut shows.
    const QStringList narrow =
        appointments::CalendarTile::wrappedLines(font, entry, metrics.horizontalAdvance(QStringLiteral(" 14:00 - Ma")), 1);
    // Even when only " 14:00 - Ma" fits, the single line keeps the time at its start and ends with
    // the ellipsis character U+2026.
    ASSERT_EQ(narrow.size(), 1);
    EXPECT_TRUE(narrow[0].startsWith(QStringLiteral(" 14:00"))) << narrow[0].toStdString();
    EXPECT_TRUE(narrow[0].endsWith(QChar(0x2026))) << narrow[0].toStdString();
}

// The month grid starts on Sunday 28 April and its agenda lists the four non-canceled appointments
// of the 10th. Tapping the 13th narrows it to that day's one appointment without pushing a page.
TEST_F(ScheduleScreenTest, TheMonthShowsBarsAndATapOnlySelectsTheDay) {
    chooseTab(2);
    EXPECT_EQ(title(), QStringLiteral("Maio de 2024"));
    appointments::MonthView* month = screen()->monthView();
    EXPECT_EQ(month->grid()->firstDay(), QDate(2024, 4, 28));
    EXPECT_EQ(month->agenda()->rowCount(), 4);
    testsupport::saveScreenshot(&window, QStringLiteral("schedule_month"));

    // Records the page count, so the tap can be shown to open nothing.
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

    // Rows 0–2 are Indiferente, Ana Souza and Bruno Lima; choosing Bruno shows his 502 and 505 and
    // puts #9e9e9e in his row's style.
    click(QStringLiteral("professionalFilter2"));
    ASSERT_TRUE(waitUntil([&] { return shownIds(dayGrid()) == std::vector<qint64>{502, 505}; }));
    EXPECT_TRUE(rowStyle(2).contains(QStringLiteral("#9e9e9e")));
    EXPECT_FALSE(rowStyle(1).contains(QStringLiteral("#9e9e9e")));

    // The refresh shows all four appointments again, while row 2 keeps that style.
    click(QStringLiteral("refreshSchedule"));
    ASSERT_TRUE(waitUntil([&] { return shownIds(dayGrid()).size() == 4; }));
    EXPECT_TRUE(rowStyle(2).contains(QStringLiteral("#9e9e9e")));

    // The operator's appointment shows for everyone, and not for a chosen professional.
    click(QStringLiteral("nextPeriod"));
    click(QStringLiteral("nextPeriod"));
    click(QStringLiteral("nextPeriod"));
    EXPECT_EQ(shownIds(dayGrid()), std::vector<qint64>{506});
    // 506 belongs to user 1, who is not in the professional list, so choosing Ana hides it and
    // Indiferente shows it again.
    click(QStringLiteral("professionalFilter1"));
    ASSERT_TRUE(waitUntil([&] { return shownIds(dayGrid()).empty(); }));
    click(QStringLiteral("professionalFilter0"));
    ASSERT_TRUE(waitUntil([&] { return shownIds(dayGrid()) == std::vector<qint64>{506}; }));

    // The users list is fetched once for the whole test, while appointments were requested five
    // times.
    EXPECT_EQ(requests("GET", "/private/v1/users/list").size(), 1U);
    EXPECT_EQ(requests("GET", "/appointments").size(), 5U);
}

} // namespace
