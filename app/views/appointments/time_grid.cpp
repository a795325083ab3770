/*
 * Draws the day and week time grid and turns clicks into slot or tile signals. Entries are placed
 * in two passes: place() turns each shown entry into a Placement holding its day column and minute
 * range and gives overlapping ones lanes, then placeRects() turns those into pixel rectangles for
 * the current width. setFirstDay and setEntries both rerun place(), while a resize reruns only
 * placeRects(), since lanes depend on times and not on size. Painting, hit-testing, tileRect and
 * slotCenter all read the same placements, so they agree on where a tile sits.
 */
#include "app/views/appointments/time_grid.h"

#include "app/views/appointments/calendar_tile.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <tuple>

namespace appointments {
namespace {

constexpr int kMinutesPerDay = 24 * 60;
const QColor kHourLine(0xE3, 0xE6, 0xEA);
const QColor kHalfHourLine(0xF1, 0xF3, 0xF5);
const QColor kHourText(0x75, 0x7D, 0x86);

// Seconds are dropped, so 09:30:59 counts as minute 570.
int minuteOfDay(const QDateTime& at) {
    return at.time().hour() * 60 + at.time().minute();
}

} // namespace

TimeGrid::TimeGrid(int dayCount, Pictures pictures, QWidget* parent)
    : QWidget(parent), m_dayCount(dayCount), m_pictures(std::move(pictures)) {
    setMinimumHeight(24 * kHourHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
}

void TimeGrid::setFirstDay(const QDate& day) {
    m_firstDay = day;
    place();
}

void TimeGrid::setEntries(std::vector<CalendarEntry> entries) {
    m_entries = std::move(entries);
    place();
}

QSize TimeGrid::sizeHint() const {
    return {kGutterWidth + m_dayCount * 120, 24 * kHourHeight};
}

qreal TimeGrid::dayWidth() const {
    // The floor of 1 keeps the click division in mouseReleaseEvent from dividing by zero when the
    // grid is narrower than its gutter.
    return std::max(1.0, qreal(width() - kGutterWidth) / m_dayCount);
}

// Lays the entries of each shown day into lanes: a group of entries that overlap, one after
// another, shares the column; each entry takes the first lane free at its start.
void TimeGrid::place() {
    m_placements.clear();
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const CalendarEntry& entry = m_entries[i];
        // The day is counted from the first shown day, so entries before it or past the last
        // column get no placement and are never drawn or clickable.
        const qint64 day = m_firstDay.daysTo(entry.start.date());
        if (day < 0 || day >= m_dayCount)
            continue;
        const int from = minuteOfDay(entry.start);
        // The length is taken in whole minutes and raised to the shortest tile, so a 10:00 to
        // 10:10 entry gets 30 minutes.
        const qint64 length = std::max<qint64>(entry.start.secsTo(entry.end) / 60, kShortestMinutes);
        // An entry running past midnight is cut at minute 1440, and the +1 below keeps a tile
        // starting at 23:59 one minute tall.
        const int to = static_cast<int>(std::min<qint64>(from + length, kMinutesPerDay));
        m_placements.push_back({i, static_cast<int>(day), 0, 1, from, std::max(to, from + 1), {}});
    }
    std::sort(m_placements.begin(), m_placements.end(), [](const Placement& a, const Placement& b) {
        // Sorts by day, then start, and for equal starts the later end first, because b and a swap
        // places in the last field.
        return std::tie(a.day, a.fromMinute, b.toMinute) < std::tie(b.day, b.fromMinute, a.toMinute);
    });
    std::size_t groupStart = 0;
    std::vector<int> laneEnds;
    int groupEnd = -1;
    const auto closeGroup = [&](std::size_t end) {
        for (std::size_t k = groupStart; k < end; ++k)
            m_placements[k].lanes = static_cast<int>(laneEnds.size());
    };
    for (std::size_t k = 0; k < m_placements.size(); ++k) {
        Placement& placement = m_placements[k];
        // A new group starts on a new day or when this entry starts at or after the latest end of
        // the group so far; touching ends do not overlap.
        const bool startsGroup =
            k == 0 || placement.day != m_placements[k - 1].day || placement.fromMinute >= groupEnd;
        if (startsGroup) {
            closeGroup(k);
            groupStart = k;
            laneEnds.clear();
            groupEnd = -1;
        }
        // Takes the first lane whose last entry ended by this start. For 09:00-10:00, 09:30-10:30
        // and 10:00-11:00, lanes come out 0, 1 and 0, and the group gets 2 lanes.
        const auto free = std::find_if(laneEnds.begin(), laneEnds.end(),
                                       [&](int end) { return end <= placement.fromMinute; });
        placement.lane = static_cast<int>(free - laneEnds.begin());
        if (free == laneEnds.end())
            laneEnds.push_back(placement.toMinute);
        else
            *free = placement.toMinute;
        groupEnd = std::max(groupEnd, placement.toMinute);
    }
    // The last group has no following entry to close it, so it is closed here.
    closeGroup(m_placements.size());
    placeRects();
    update();
}

void TimeGrid::placeRects() {
    const qreal columnWidth = dayWidth();
    for (Placement& placement : m_placements) {
        // Each lane gets an equal share of the column less 4 pixels of margin; a lone entry has 1
        // lane and takes all of it.
        const qreal laneWidth = (columnWidth - 4) / placement.lanes;
        const qreal left = kGutterWidth + placement.day * columnWidth + 1 + placement.lane * laneWidth;
        const qreal top = placement.fromMinute * kHourHeight / 60.0;
        const qreal bottom = placement.toMinute * kHourHeight / 60.0;
        // One pixel is trimmed at the top and bottom and at the lane's right, so tiles that meet
        // stay apart.
        placement.rect = QRectF(left, top + 1, laneWidth - 1, bottom - top - 2).toAlignedRect();
    }
}

void TimeGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only the rectangles depend on the width, so the lanes computed by place() are kept.
    placeRects();
}

void TimeGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
    const qreal columnWidth = dayWidth();
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    for (int hour = 0; hour < 24; ++hour) {
        const int y = hour * kHourHeight;
        painter.setPen(kHalfHourLine);
        painter.drawLine(kGutterWidth, y + kHourHeight / 2, width(), y + kHourHeight / 2);
        painter.setPen(kHourLine);
        painter.drawLine(kGutterWidth, y, width(), y);
        painter.setPen(kHourText);
        painter.drawText(QRect(0, y + 2, kGutterWidth - 8, 16), Qt::AlignRight | Qt::AlignTop,
                         QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0')));
    }
    painter.setPen(kHourLine);
    for (int day = 0; day <= m_dayCount; ++day) {
        // Rounding each edge from the fractional column width keeps the lines in step with the
        // tile positions.
        const int x = kGutterWidth + qRound(day * columnWidth);
        painter.drawLine(x, 0, x, height());
    }
    // Only tiles inside the repainted area are drawn.
    for (const Placement& placement : m_placements)
        if (placement.rect.intersects(event->rect())) {
            const CalendarEntry& entry = m_entries[placement.entry];
            CalendarTile::paint(painter, placement.rect, entry, m_pictures(entry.avatarUrl));
        }
}

void TimeGrid::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the widget means the press was dragged away, so nothing is picked.
    if (event->button() != Qt::LeftButton || !rect().contains(event->pos()))
        return;
    // The tile drawn last lies on top.
    for (auto placement = m_placements.rbegin(); placement != m_placements.rend(); ++placement)
        if (placement->rect.contains(event->pos()))
            return emit entryTapped(m_entries[placement->entry].id);
    // The gutter holds only the hour labels, so clicks there pick no slot.
    if (event->pos().x() < kGutterWidth)
        return;
    // The min keeps the rightmost pixel column in the last day rather than one past it.
    const int day =
        std::min(m_dayCount - 1, static_cast<int>((event->pos().x() - kGutterWidth) / dayWidth()));
    // Clicks land on whole hours: y = 150 with 60-pixel hours gives the 02:00 slot.
    const int hour = std::clamp(event->pos().y() / kHourHeight, 0, 23);
    emit slotTapped(AppointmentTime::wallClock(m_firstDay.addDays(day), QTime(hour, 0)));
}

std::optional<QRect> TimeGrid::tileRect(qint64 entryId) const {
    // Returns the first placement found for the id; an entry outside the shown days has none.
    for (const Placement& placement : m_placements)
        if (m_entries[placement.entry].id == entryId)
            return placement.rect;
    return std::nullopt;
}

QPoint TimeGrid::slotCenter(const QDate& day, int hour) const {
    const qreal columnWidth = dayWidth();
    // The point is the middle of the day's column and of the hour's row.
    return QPoint(kGutterWidth + qRound((m_firstDay.daysTo(day) + 0.5) * columnWidth),
                  hour * kHourHeight + kHourHeight / 2);
}

} // namespace appointments
