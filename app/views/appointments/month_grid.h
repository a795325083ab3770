#pragma once

#include "app/views/appointments/time_grid.h"

#include <QDate>
#include <QWidget>

#include <vector>

namespace appointments {

// The grid of the month view: six weeks of seven days from the Sunday on or before the
// month's first day, under the names of the weekdays. Each day shows its number (dimmed outside
// the month), at most three of its entries as bars and "+n" for the others; the selected day
// is marked. A click on a day picks it.
class MonthGrid final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MonthGrid)

public:
    static constexpr int kWeeks = 6;
    static constexpr int kBarsPerDay = 3;

    explicit MonthGrid(TimeGrid::Pictures pictures, QWidget* parent = nullptr);

    // Shows the month of `month` with `selected` marked.
    void show(const QDate& month, const QDate& selected, const std::vector<CalendarEntry>& entries);
    QDate firstDay() const { return m_firstDay; }
    // The cell of `day`, in the grid's coordinates; empty when the day is not shown.
    QRect cellRect(const QDate& day) const;

    QSize sizeHint() const override { return {700, 420}; }

signals:
    void dayTapped(const QDate& day);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void paintDay(QPainter& painter, const QDate& day, const QRect& cell);
    int headerHeight() const;

    TimeGrid::Pictures m_pictures;
    QDate m_month;
    QDate m_firstDay;
    QDate m_selected;
    std::vector<std::vector<const CalendarEntry*>> m_byDay; // the shown days' entries, by start
    std::vector<CalendarEntry> m_entries;
};

} // namespace appointments
