#pragma once

#include "app/views/appointments/time_grid.h"

#include <QWidget>

class QLabel;
class QScrollArea;

namespace appointments {

// The day ("Dia") or week ("Semana") view: the names and dates of the shown days over the time
// grid, which scrolls. A week starts on Sunday.
class TimeGridView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TimeGridView)

public:
    enum class Span { Day, Week };

    TimeGridView(Span span, TimeGrid::Pictures pictures, QWidget* parent = nullptr);

    // Shows the day or the week that holds `day`, scrolled to its first entry (or to 08:00).
    void show(const QDate& day, std::vector<CalendarEntry> entries);
    TimeGrid* grid() const { return m_grid; }

    // The first day of the span that holds `day`.
    static QDate firstDayOf(Span span, const QDate& day);

private:
    void scrollToFirstEntry(const std::vector<CalendarEntry>& entries);
    void applyScroll();

    Span m_span;
    QWidget* m_header;
    std::vector<QLabel*> m_dayNames;
    QScrollArea* m_scroll;
    TimeGrid* m_grid;
    int m_firstHour = 0; // the hour the grid should show at its top
};

} // namespace appointments
