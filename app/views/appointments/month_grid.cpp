/*
 * Paints a month as six rows of seven day cells under a row of weekday names, and turns a left
 * click into the day under it. show() copies the entries and files pointers to them under each of
 * the 42 shown days, sorted by start, so painting looks up a day by its offset from m_firstDay.
 * cellRect() gives the cell geometry for both painting and hit testing.
 */
#include "app/views/appointments/month_grid.h"

#include "app/views/appointments/calendar_tile.h"
#include "app/views/appointments/time_grid_view.h"
#include "app/widgets/theme.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace appointments {
namespace {

constexpr int kDays = MonthGrid::kWeeks * 7;
constexpr int kNumberHeight = 20;
constexpr int kBarHeight = 18;
const QColor kLine(0xE3, 0xE6, 0xEA);
const QColor kInk(0x37, 0x47, 0x4F);
const QColor kDimmed(0xB0, 0xB8, 0xC0);

} // namespace

MonthGrid::MonthGrid(TimeGrid::Pictures pictures, QWidget* parent)
    : QWidget(parent), m_pictures(std::move(pictures)) {
    // paintEvent fills every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
    // 28 + 6 × (20 + 36) = 364 pixels, which is room for each week's day number and two bars.
    setMinimumHeight(headerHeight() + kWeeks * (kNumberHeight + 2 * kBarHeight));
}

int MonthGrid::headerHeight() const {
    return 28;
}

void MonthGrid::show(const QDate& month, const QDate& selected, const std::vector<CalendarEntry>& entries) {
    // Any day of the month is moved to the month's first day. The grid then starts at the first
    // day of that day's week, as TimeGridView::firstDayOf gives it.
    m_month = QDate(month.year(), month.month(), 1);
    m_firstDay = TimeGridView::firstDayOf(TimeGridView::Span::Week, m_month);
    m_selected = selected;
    m_entries = entries;
    // m_byDay is filled after m_entries is assigned, so the pointers point into the stored copy.
    // The next show() replaces both together.
    m_byDay.assign(kDays, {});
    for (const CalendarEntry& entry : m_entries) {
        // Entries that start outside the 42 shown days are left out.
        const qint64 day = m_firstDay.daysTo(entry.start.date());
        if (day >= 0 && day < kDays)
            m_byDay[day].push_back(&entry);
    }
    for (auto& day : m_byDay)
        std::stable_sort(day.begin(), day.end(),
                         [](const CalendarEntry* a, const CalendarEntry* b) { return a->start < b->start; });
    update();
}

QRect MonthGrid::cellRect(const QDate& day) const {
    const qint64 index = m_firstDay.daysTo(day);
    if (!m_firstDay.isValid() || index < 0 || index >= kDays)
        return {};
    // Cell width and height are computed as reals and rounded to pixel rects. At 700 × 420 each
    // cell is 100 wide and (420 − 28) / 6 ≈ 65.3 high, so index 9 (column 2, row 1) starts at x
    // 200, y ≈ 93.
    const qreal cellWidth = qreal(width()) / 7;
    const qreal cellHeight = qreal(height() - headerHeight()) / kWeeks;
    const int column = static_cast<int>(index % 7);
    const int row = static_cast<int>(index / 7);
    return QRectF(column * cellWidth, headerHeight() + row * cellHeight, cellWidth, cellHeight)
        .toAlignedRect();
}

void MonthGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QLocale locale;
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    for (int column = 0; column < 7; ++column) {
        const QRect cell = cellRect(m_firstDay.addDays(column));
        painter.setPen(kInk);
        painter.drawText(QRect(cell.left(), 0, cell.width(), headerHeight()), Qt::AlignCenter,
                         locale.dayName(m_firstDay.addDays(column).dayOfWeek(), QLocale::ShortFormat)
                             .toUpper()
                             .remove(QLatin1Char('.')));
    }
    for (int index = 0; index < kDays; ++index) {
        const QDate day = m_firstDay.addDays(index);
        paintDay(painter, day, cellRect(day));
    }
}

void MonthGrid::paintDay(QPainter& painter, const QDate& day, const QRect& cell) {
    painter.setPen(kLine);
    // The rect is shrunk by one so its right and bottom lines fall inside the cell.
    painter.drawRect(cell.adjusted(0, 0, -1, -1));
    const QRect number(cell.left() + 4, cell.top() + 2, 24, kNumberHeight - 2);
    // The selected day's number is drawn in white inside a filled primary circle. Antialiasing is
    // switched off again afterwards so the grid lines stay sharp.
    if (day == m_selected) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(widgets::Theme::primary());
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(number);
        painter.setBrush(Qt::NoBrush);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::white);
    } else {
        painter.setPen(day.month() == m_month.month() ? kInk : kDimmed);
    }
    painter.drawText(number, Qt::AlignCenter, QString::number(day.day()));

    const std::vector<const CalendarEntry*>& entries = m_byDay[m_firstDay.daysTo(day)];
    // The number of bars that fit below the day number. A cell 65 high gives (65 − 22) / 18 = 2,
    // so it shows at most two bars even though three are allowed, and with four entries it also
    // shows "+2".
    const int room = std::max(0, (cell.height() - kNumberHeight - 2) / kBarHeight);
    const int bars = std::min<int>({kBarsPerDay, room, static_cast<int>(entries.size())});
    for (int i = 0; i < bars; ++i) {
        const QRect bar(cell.left() + 2, cell.top() + kNumberHeight + i * kBarHeight, cell.width() - 4,
                        kBarHeight - 2);
        CalendarTile::paint(painter, bar, *entries[i], m_pictures(entries[i]->avatarUrl));
    }
    if (entries.size() > static_cast<std::size_t>(bars)) {
        painter.setPen(kInk);
        painter.drawText(cell.adjusted(0, 2, -6, 0), Qt::AlignRight | Qt::AlignTop,
                         QStringLiteral("+%1").arg(entries.size() - bars));
    }
}

// Only a left-button release picks a day. The point is tested against each cell's rect in turn.
void MonthGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    for (int index = 0; index < kDays; ++index) {
        const QDate day = m_firstDay.addDays(index);
        if (cellRect(day).contains(event->pos()))
            return emit dayTapped(day);
    }
}

} // namespace appointments
