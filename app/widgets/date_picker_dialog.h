#pragma once

#include "app/widgets/date_picker.h"
#include "app/widgets/dialog_card.h"

class QCalendarWidget;
class QLabel;

namespace widgets {

// The calendar card of the date picker: the day chosen so far in large letters, a month
// calendar that offers only the request's days, "CANCELAR" and "OK". A double click or Enter on
// a day confirms it.
class DatePickerDialog final : public DialogCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DatePickerDialog)

public:
    explicit DatePickerDialog(const DatePicker::Request& request, QWidget* parent = nullptr);

    QDate selectedDate() const;

signals:
    void confirmed(const QDate& date);
    void cancelled();

private:
    void showSelection();

    QLabel* m_heading;
    QCalendarWidget* m_calendar;
};

} // namespace widgets
