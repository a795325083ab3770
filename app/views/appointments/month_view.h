#pragma once

#include "app/views/appointments/day_agenda.h"
#include "app/views/appointments/month_grid.h"

#include <QWidget>

namespace appointments {

// The month view ("Mês"): the month grid over the agenda of the selected day.
class MonthView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MonthView)

public:
    explicit MonthView(TimeGrid::Pictures pictures, QWidget* parent = nullptr);

    void show(const QDate& month, const QDate& selected, const std::vector<CalendarEntry>& entries);
    MonthGrid* grid() const { return m_grid; }
    DayAgenda* agenda() const { return m_agenda; }

private:
    MonthGrid* m_grid;
    DayAgenda* m_agenda;
};

} // namespace appointments
