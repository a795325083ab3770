#pragma once

#include "app/views/appointments/time_grid.h"
#include "core/controllers/calendar_entry.h"

#include <QDateTime>
#include <QWidget>

#include <optional>
#include <vector>

class CalendarLoader;
class QLabel;
class QStackedWidget;
class QTabBar;

namespace widgets {
class FailureNotice;
}

namespace appointments {

class CalendarPictures;
class MonthView;
class SchedulePanel;
class TimeGridView;

// What the calendar shows.
struct ScheduleState {
    QDateTime selectedDate;                    // set by taps on the calendars; first "now"
    QDate shownDay;                            // the day the shown view is built around
    std::vector<CalendarEntry> entries;        // the latest load's
    QList<ScheduleProfessional> professionals; // the filter list, empty until a load fetched it
    std::optional<int> highlighted;            // the filter row chosen last
    int tab = 0;                               // 0 day, 1 week, 2 month
};

// The home page's body 3: the company's appointments by day, week and month, coloured by
// status and lateness, narrowed to one professional on request. It loads when it opens, on
// "Atualizar" and on a choice in the filter list, never by itself (not when a form or the details
// it opened close). A click on a free slot picks that slot's start and opens the form of a new
// appointment there; a click on a tile opens the appointment's details; in the month view a click
// only picks the day. The header's buttons move the shown period back, to today and forward; a
// change of tab shows the selected date's period. A load that fails says why above the calendar,
// which keeps the entries it showed, with a retry of the same load.
class ScheduleScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScheduleScreen)

public:
    explicit ScheduleScreen(QWidget* parent = nullptr);
    ~ScheduleScreen() override;

    const ScheduleState& state() const { return m_state; }
    TimeGridView* dayView() const { return m_dayView; }
    TimeGridView* weekView() const { return m_weekView; }
    MonthView* monthView() const { return m_monthView; }

private:
    TimeGrid::Pictures tilePictures() const;
    QWidget* buildCalendar();
    void refresh();
    QString periodTitle() const;
    void showLoaded(const std::vector<CalendarEntry>& entries);
    // Loads again, for the professional chosen last.
    void retry();
    void chooseProfessional(int row);
    void chooseTab(int tab);
    void movePeriod(int direction);
    void pickSlot(const QDateTime& start);
    void pickDay(const QDate& day);

    ScheduleState m_state;
    CalendarLoader* m_loader;
    CalendarPictures* m_pictures;
    SchedulePanel* m_panel;
    QTabBar* m_tabs;
    QLabel* m_title;
    QStackedWidget* m_views;
    TimeGridView* m_dayView;
    TimeGridView* m_weekView;
    MonthView* m_monthView;
    widgets::FailureNotice* m_failure;
};

} // namespace appointments
