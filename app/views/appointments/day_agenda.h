#pragma once

#include "app/views/appointments/time_grid.h"

#include <QDate>
#include <QWidget>

#include <vector>

namespace appointments {

// The agenda under the month grid: the selected day's entries as tiles, one under another in
// order of start, each with its time span at the left; "Nenhum agendamento" for a free day. A
// click on it changes nothing.
class DayAgenda final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DayAgenda)

public:
    static constexpr int kRowHeight = 34;

    explicit DayAgenda(TimeGrid::Pictures pictures, QWidget* parent = nullptr);

    void show(const QDate& day, const std::vector<CalendarEntry>& entries);
    int rowCount() const { return static_cast<int>(m_entries.size()); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TimeGrid::Pictures m_pictures;
    std::vector<CalendarEntry> m_entries;
};

} // namespace appointments
