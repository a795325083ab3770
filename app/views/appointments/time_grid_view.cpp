/*
 * Builds the day or week view: a row of day-name labels over a scrolling TimeGrid. show() relabels
 * the header for the period that holds the given day, hands the grid its first day and entries,
 * and scrolls to the earliest entry's hour unless the same period and entries are shown again. The
 * wanted top hour is kept in m_firstHour and applied both right away and whenever the scrollbar's
 * range changes, since a scroll set before layout is clamped by the old range.
 */
#include "app/views/appointments/time_grid_view.h"

#include "app/widgets/plain_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace appointments {
namespace {

// Without an entry in the shown period, the grid is scrolled to keep 08:00 near the top.
constexpr int kDefaultFirstHour = 8;

} // namespace

TimeGridView::TimeGridView(Span span, TimeGrid::Pictures pictures, QWidget* parent)
    : QWidget(parent), m_span(span), m_header(new QWidget), m_scroll(new QScrollArea),
      m_grid(new TimeGrid(span == Span::Day ? 1 : 7, std::move(pictures))) {
    const QString name = span == Span::Day ? QStringLiteral("day") : QStringLiteral("week");
    setObjectName(name + QStringLiteral("View"));
    m_grid->setObjectName(name + QStringLiteral("Grid"));

    auto* names = new QHBoxLayout(m_header);
    // The left margin matches the grid's gutter and the right one the always-on scrollbar, so each
    // name lines up over its column.
    names->setContentsMargins(TimeGrid::kGutterWidth, 0, m_scroll->verticalScrollBar()->sizeHint().width(),
                              0);
    names->setSpacing(0);
    for (int day = 0; day < m_grid->dayCount(); ++day) {
        auto* label = widgets::plainLabel();
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("font-size: 13px; color: #37474F; padding: 6px 0;"));
        names->addWidget(label, 1);
        m_dayNames.push_back(label);
    }

    m_scroll->setWidget(m_grid);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The grid can scroll only once it is laid out.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, &TimeGridView::applyScroll);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(m_scroll, 1);
}

// A Wednesday (3) goes back 3 days to Sunday; a Sunday (7 % 7 = 0) is its own first day.
QDate TimeGridView::firstDayOf(Span span, const QDate& day) {
    // Qt counts Monday as 1 and Sunday as 7; the week of pt_BR starts on Sunday.
    return span == Span::Day ? day : day.addDays(-(day.dayOfWeek() % 7));
}

void TimeGridView::show(const QDate& day, std::vector<CalendarEntry> entries) {
    const QDate first = firstDayOf(m_span, day);
    const QLocale locale;
    for (int i = 0; i < static_cast<int>(m_dayNames.size()); ++i) {
        const QDate shown = first.addDays(i);
        m_dayNames[i]->setText(
            locale.dayName(shown.dayOfWeek(), QLocale::ShortFormat).toUpper().remove(QLatin1Char('.')) +
            QStringLiteral("  ") + QString::number(shown.day()));
    }
    // A redraw of the same period keeps the operator's scrolling.
    const bool samePeriod = first == m_grid->firstDay() && entries == m_grid->entries();
    // samePeriod is judged before this call, and scrollToFirstEntry reads the grid's first day, so
    // the new day must be set here first.
    m_grid->setFirstDay(first);
    if (!samePeriod)
        scrollToFirstEntry(entries);
    m_grid->setEntries(std::move(entries));
}

void TimeGridView::scrollToFirstEntry(const std::vector<CalendarEntry>& entries) {
    const QDate first = m_grid->firstDay();
    int hour = kDefaultFirstHour;
    bool found = false;
    for (const CalendarEntry& entry : entries) {
        const qint64 day = first.daysTo(entry.start.date());
        // Keeps the smallest start hour among entries inside the shown days; entries outside them
        // do not move the scroll.
        if (day >= 0 && day < m_grid->dayCount() && (!found || entry.start.time().hour() < hour)) {
            hour = entry.start.time().hour();
            found = true;
        }
    }
    // One hour of room is left above: a first entry at 09:30 puts 08:00 at the top, which is a
    // scroll value of 480; an entry at 00:xx stays at 0.
    m_firstHour = std::max(0, hour - 1);
    applyScroll();
}

void TimeGridView::applyScroll() {
    // The scrollbar clamps the value to its current range, which is why this is repeated on every
    // range change.
    m_scroll->verticalScrollBar()->setValue(m_firstHour * TimeGrid::kHourHeight);
}

} // namespace appointments
