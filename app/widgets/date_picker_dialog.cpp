/*
 * Builds the calendar card for one request. The calendar reports each change of selection to the
 * heading, and a double click or Enter on a day confirms it. "OK" confirms whatever day is
 * selected, and "CANCELAR" only emits cancelled(). Closing the card and delivering the day are
 * left to whoever listens to these signals.
 */
#include "app/widgets/date_picker_dialog.h"

#include "app/widgets/plain_text.h"
#include "app/widgets/theme.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace widgets {

DatePickerDialog::DatePickerDialog(const DatePicker::Request& request, QWidget* parent)
    : DialogCard(parent), m_heading(plainLabel()), m_calendar(new QCalendarWidget) {
    setObjectName(QStringLiteral("datePickerDialog"));

    auto* caption = plainLabel(QStringLiteral("Selecione a data"));
    caption->setStyleSheet(QStringLiteral("color: #555555; font-size: 13px;"));
    m_heading->setObjectName(QStringLiteral("datePickerHeading"));
    m_heading->setStyleSheet(QStringLiteral("font-size: 26px; color: %1;").arg(Theme::primary().name()));

    m_calendar->setObjectName(QStringLiteral("datePickerCalendar"));
    // Uses the default locale, as showSelection() does, so that the calendar's day and month names
    // match the heading.
    m_calendar->setLocale(QLocale());
    m_calendar->setGridVisible(false);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setDateRange(request.first, request.last);
    // Keeps the first day shown inside the range. For example, an initial day before `first` opens
    // the calendar on `first`.
    m_calendar->setSelectedDate(std::clamp(request.initial, request.first, request.last));
    m_calendar->setMinimumSize(340, 260);
    m_calendar->setStyleSheet(
        QStringLiteral("#qt_calendar_navigationbar { background: %1; }").arg(Theme::primary().name()));
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, &DatePickerDialog::showSelection);
    // activated carries the chosen day, so it feeds confirmed directly with no slot in between.
    connect(m_calendar, &QCalendarWidget::activated, this, &DatePickerDialog::confirmed);

    QPushButton* cancel = textButton(QStringLiteral("CANCELAR"), QStringLiteral("datePickerCancel"));
    QPushButton* ok = textButton(QStringLiteral("OK"), QStringLiteral("datePickerOk"));
    connect(cancel, &QPushButton::clicked, this, &DatePickerDialog::cancelled);
    // Reads the selection at click time, so OK confirms the day the heading shows.
    connect(ok, &QPushButton::clicked, this, [this] { emit confirmed(selectedDate()); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(ok);

    cardLayout()->addWidget(caption);
    cardLayout()->addWidget(m_heading);
    cardLayout()->addWidget(m_calendar);
    cardLayout()->addLayout(buttons);
    // The heading is filled once by hand, because setSelectedDate() above ran before the
    // selectionChanged connection existed.
    showSelection();
}

QDate DatePickerDialog::selectedDate() const {
    return m_calendar->selectedDate();
}

void DatePickerDialog::showSelection() {
    // Shows the abbreviated weekday, the day, the abbreviated month and the four-digit year,
    // joined by the literal "de", in the default locale.
    m_heading->setText(QLocale().toString(selectedDate(), QStringLiteral("ddd, d 'de' MMM 'de' yyyy")));
}

} // namespace widgets
