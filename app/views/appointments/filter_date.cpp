/*
 * Shows a date in a picker field and, on a click, asks the shared date picker for a new one. The
 * chosen day is kept in m_date, so the next opening starts from it, and is then passed to the
 * callback.
 */
#include "app/views/appointments/filter_date.h"

#include "app/widgets/date_picker.h"
#include "app/widgets/picker_field.h"

#include <QVBoxLayout>

namespace appointments {

FilterDate::FilterDate(const QString& label, const QDate& date, std::function<void(const QDate&)> picked,
                       QWidget* parent)
    : QWidget(parent), m_date(date), m_picked(std::move(picked)),
      m_field(new widgets::PickerField(QStringLiteral("appointmentDateField"), label,
                                       widgets::IconName::Calendar)) {
    m_field->setText(m_date.toString(QStringLiteral("dd/MM/yyyy")));
    connect(m_field, &widgets::PickerField::clicked, this, &FilterDate::pick);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_field);
}

void FilterDate::pick() {
    // The picker opens at the current day and offers only kFirstDay to kLastDay. The field text
    // changes before the callback runs, so the callback sees the widget already showing the new
    // day.
    widgets::DatePicker::instance().pickDate({m_date, kFirstDay, kLastDay}, this, [this](const QDate& day) {
        m_date = day;
        m_field->setText(m_date.toString(QStringLiteral("dd/MM/yyyy")));
        m_picked(day);
    });
}

} // namespace appointments
