/*
 * Stacks the month grid above a fixed 150-pixel scroll area that holds the day agenda. Both get
 * the same picture source, and show() passes the same entries to each: the grid uses the whole
 * month and the agenda only the selected day.
 */
#include "app/views/appointments/month_view.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace appointments {
namespace {

constexpr int kAgendaHeight = 150;

} // namespace

MonthView::MonthView(TimeGrid::Pictures pictures, QWidget* parent)
    : QWidget(parent), m_grid(new MonthGrid(pictures)), m_agenda(new DayAgenda(pictures)) {
    setObjectName(QStringLiteral("monthView"));
    m_grid->setObjectName(QStringLiteral("monthGrid"));
    auto* scroll = new QScrollArea;
    scroll->setWidget(m_agenda);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFixedHeight(kAgendaHeight);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { border-top: 1px solid #E3E6EA; }"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The grid takes all the height that the agenda leaves over.
    layout->addWidget(m_grid, 1);
    layout->addWidget(scroll);
}

void MonthView::show(const QDate& month, const QDate& selected, const std::vector<CalendarEntry>& entries) {
    m_grid->show(month, selected, entries);
    m_agenda->show(selected, entries);
}

} // namespace appointments
