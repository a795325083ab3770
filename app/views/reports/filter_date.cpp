/*
 * Connects the two date buttons of the report's period to the base box's day picker. Each pick
 * stores its date and redraws both buttons through refresh. A start pick leads straight into the
 * end picker, and only an end pick emits changed.
 */
#include "app/views/reports/filter_date.h"

#include <QPushButton>

namespace reports {

FilterDate::FilterDate(const QDateTime& start, const QDateTime& end, Bounds bounds, QWidget* parent)
    : DateFilterBox(QStringLiteral("Data de Venda"), bounds, parent), m_selectedStartDate(start),
      m_selectedEndDate(end), m_start(addDateButton(QStringLiteral("saleStartDateButton"))) {
    // The separator sits between the two buttons, so the end button is added here rather than in
    // the initializer list.
    addSeparator();
    m_end = addDateButton(QStringLiteral("saleEndDateButton"));
    connect(m_start, &QPushButton::clicked, this, &FilterDate::selectStartDate);
    connect(m_end, &QPushButton::clicked, this, &FilterDate::selectEndDate);
    refresh();
}

void FilterDate::selectStartDate() {
    pickDay(m_selectedStartDate, [this](const QDateTime& day) {
        m_selectedStartDate = day;
        refresh();
        selectEndDate();
    });
}

void FilterDate::selectEndDate() {
    pickDay(m_selectedEndDate, [this](const QDateTime& day) {
        m_selectedEndDate = day;
        refresh();
        // day is the new end; the start is whatever is stored, whether picked just now or earlier.
        emit changed(m_selectedStartDate, day);
    });
}

void FilterDate::refresh() {
    showDate(m_start, m_selectedStartDate);
    showDate(m_end, m_selectedEndDate);
}

} // namespace reports
