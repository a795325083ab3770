#pragma once

#include "app/widgets/dialog_card.h"
#include "app/widgets/time_picker.h"

class QTimeEdit;

namespace widgets {

// The card of the time picker: hours and minutes in large digits, limited to the request's
// bounds, "CANCELAR" and "OK"; Enter in the field confirms.
class TimePickerDialog final : public DialogCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TimePickerDialog)

public:
    explicit TimePickerDialog(const TimePicker::Request& request, QWidget* parent = nullptr);

    QTime selectedTime() const;

signals:
    void confirmed(const QTime& time);
    void cancelled();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTimeEdit* m_edit;
};

} // namespace widgets
