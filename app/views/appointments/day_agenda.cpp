/*
 * Keeps a copy of one day's entries, sorted by start, and paints each as a row of fixed height,
 * with the time span at the left and a CalendarTile to its right. show() must run before any rows
 * appear, and it asks for a new layout and a repaint so the new row count takes effect.
 */
#include "app/views/appointments/day_agenda.h"

#include "app/views/appointments/calendar_tile.h"

#include <QPainter>

#include <algorithm>

namespace appointments {
namespace {

const QColor kInk(0x37, 0x47, 0x4F);

} // namespace

DayAgenda::DayAgenda(TimeGrid::Pictures pictures, QWidget* parent)
    : QWidget(parent), m_pictures(std::move(pictures)) {
    setObjectName(QStringLiteral("dayAgenda"));
}

// Entries starting on other days are dropped. stable_sort keeps two entries with the same start in
// the order they came in.
void DayAgenda::show(const QDate& day, const std::vector<CalendarEntry>& entries) {
    m_entries.clear();
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(m_entries),
                 [&day](const CalendarEntry& entry) { return entry.start.date() == day; });
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const CalendarEntry& a, const CalendarEntry& b) { return a.start < b.start; });
    updateGeometry();
    update();
}

QSize DayAgenda::sizeHint() const {
    // There is always at least one row of room, so the empty-day message fits: three entries give
    // 3 × 34 + 8 = 110 pixels of height, and none give 42.
    return {400, std::max<int>(1, rowCount()) * kRowHeight + 8};
}

void DayAgenda::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QFont font = painter.font();
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(kInk);
    if (m_entries.empty()) {
        painter.drawText(rect().adjusted(12, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                         QStringLiteral("Nenhum agendamento"));
        return;
    }
    // The span column is as wide as a full "00:00 - 00:00" plus 24, which is 12 of left margin and
    // 12 of gap before the tile.
    const int spanWidth = QFontMetrics(font).horizontalAdvance(QStringLiteral("00:00 - 00:00")) + 24;
    for (int row = 0; row < rowCount(); ++row) {
        const CalendarEntry& entry = m_entries[row];
        // Row n starts at 4 + 34n. The text and the tile use 30 of its 34 pixels, which leaves a
        // 4-pixel gap between rows.
        const int top = 4 + row * kRowHeight;
        painter.setPen(kInk);
        painter.setFont(font);
        painter.drawText(QRect(12, top, spanWidth - 12, kRowHeight - 4), Qt::AlignLeft | Qt::AlignVCenter,
                         entry.start.toString(QStringLiteral("HH:mm")) + QStringLiteral(" - ") +
                             entry.end.toString(QStringLiteral("HH:mm")));
        CalendarTile::paint(painter, QRect(spanWidth, top, width() - spanWidth - 12, kRowHeight - 4), entry,
                            m_pictures(entry.avatarUrl));
    }
}

} // namespace appointments
