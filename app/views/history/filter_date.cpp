/*
 * Wraps a picker field in a zero-margin layout and keeps the chosen day in m_selectedDate. A click
 * calls pick, which asks the shared date picker for a day between kFirstDay and the runtime
 * clock's date. A pick stores that day, redraws the box and emits changed.
 */
#include "app/views/history/filter_date.h"

#include "app/widgets/date_picker.h"
#include "app/widgets/picker_field.h"
#include "core/runtime/clock.h"

#include <QVBoxLayout>

namespace history {

FilterDate::FilterDate(const QString& label, const QDate& initialDate, QWidget* parent)
    : QWidget(parent), m_selectedDate(initialDate),
      m_box(new widgets::PickerField(QStringLiteral("saleDateField"), label, widgets::IconName::Calendar)) {
    setFixedWidth(200);
    connect(m_box, &widgets::PickerField::clicked, this, &FilterDate::pick);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_box);
    refresh();
}

void FilterDate::pick() {
    // Today is read on each click, so the upper bound follows the clock while the view stays open.
    const QDate today = runtime::Clock::instance().now().date();
    widgets::DatePicker::instance().pickDate({m_selectedDate, kFirstDay, today}, this,
                                             [this](const QDate& day) {
                                                 m_selectedDate = day;
                                                 refresh();
                                                 emit changed(day);
                                             });
}

void FilterDate::refresh() {
    m_box->setText(m_selectedDate.toString(QStringLiteral("dd/MM/yyyy")));
}

} // namespace history
