#pragma once

#include "core/controllers/calendar_entry.h"

#include <QDate>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace appointments {

// The time grid of the day and week views: one column per day, 24 one-hour slots from 00:00,
// the hours in a gutter at the left. Each entry is a tile in its start day's column, placed by
// its times, at least 30 minutes long and cut at midnight; entries that overlap share the
// column's width side by side. A click on a tile asks for its details; a click on a slot picks
// the slot's start; a click in the gutter does nothing.
class TimeGrid final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TimeGrid)

public:
    static constexpr int kHourHeight = 60;
    static constexpr int kGutterWidth = 56;
    static constexpr int kShortestMinutes = 30;

    // Draws the picture of an entry's professional at the tile's picture size.
    using Pictures = std::function<QPixmap(const QString& avatarUrl)>;

    TimeGrid(int dayCount, Pictures pictures, QWidget* parent = nullptr);

    void setFirstDay(const QDate& day);
    void setEntries(std::vector<CalendarEntry> entries);
    QDate firstDay() const { return m_firstDay; }
    const std::vector<CalendarEntry>& entries() const { return m_entries; }
    int dayCount() const { return m_dayCount; }

    // Where things are, in the grid's own coordinates (for the view and for tests).
    std::optional<QRect> tileRect(qint64 entryId) const;
    QPoint slotCenter(const QDate& day, int hour) const;

    QSize sizeHint() const override;

signals:
    // The start of the clicked slot, as a wall-clock time (see AppointmentTime).
    void slotTapped(const QDateTime& start);
    void entryTapped(qint64 entryId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // A tile's place: its day column, its share of that column, and its minutes in the day.
    struct Placement {
        std::size_t entry;
        int day;
        int lane;
        int lanes;
        int fromMinute;
        int toMinute;
        QRect rect;
    };

    void place();
    void placeRects();
    qreal dayWidth() const;

    int m_dayCount;
    Pictures m_pictures;
    QDate m_firstDay;
    std::vector<CalendarEntry> m_entries;
    std::vector<Placement> m_placements;
};

} // namespace appointments
