/*
 * Shows a time in a picker field and, on a click, asks the shared time picker for a new one. A
 * picked time becomes m_time, so the next opening starts from it, and then reaches the callback.
 */
#include "app/views/appointments/filter_time.h"

#include "app/widgets/picker_field.h"
#include "app/widgets/time_picker.h"

#include <QVBoxLayout>

namespace appointments {

FilterTime::FilterTime(const QString& label, const QTime& time, std::function<void(const QTime&)> picked,
                       QWidget* parent)
    : QWidget(parent), m_time(time), m_picked(std::move(picked)),
      m_field(
          new widgets::PickerField(QStringLiteral("appointmentTimeField"), label, widgets::IconName::Clock)) {
    m_field->setText(m_time.toString(QStringLiteral("HH:mm")));
    connect(m_field, &widgets::PickerField::clicked, this, &FilterTime::pick);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_field);
}

void FilterTime::pick() {
    // Only the starting time is set, and the other request fields keep their defaults. The field
    // is updated before the callback runs.
    widgets::TimePicker::Request request;
    request.initial = m_time;
    widgets::TimePicker::instance().pickTime(request, this, [this](const QTime& time) {
        m_time = time;
        m_field->setText(m_time.toString(QStringLiteral("HH:mm")));
        m_picked(time);
    });
}

} // namespace appointments
