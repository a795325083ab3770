/*
 * Wires the entry-date button to the base box's day picker: a click opens it on the kept day, and
 * a picked day replaces it, redraws the button and is emitted as both start and end.
 */
#include "app/views/finances/filter_date.h"

#include <QPushButton>

namespace finances {

FilterDate::FilterDate(const QDateTime& date, Bounds bounds, QWidget* parent)
    : DateFilterBox(QStringLiteral("Data do Lançamento"), bounds, parent), m_selectedStartDate(date),
      m_date(addDateButton(QStringLiteral("entryDateButton"))) {
    connect(m_date, &QPushButton::clicked, this, &FilterDate::selectDate);
    refresh();
}

void FilterDate::selectDate() {
    pickDay(m_selectedStartDate, [this](const QDateTime& day) {
        m_selectedStartDate = day;
        refresh();
        emit changed(day, day);
    });
}

void FilterDate::refresh() {
    showDate(m_date, m_selectedStartDate);
}

} // namespace finances
