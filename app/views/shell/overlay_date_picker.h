#pragma once

#include "app/widgets/date_picker.h"

namespace shell {

// The application's date picker: a DatePickerDialog over the window, run by the navigator; a
// click beside it, Escape or "CANCELAR" closes it without an answer.
class OverlayDatePicker final : public widgets::DatePicker {
public:
    void pickDate(const Request& request, QObject* context, Picked picked) override;
};

} // namespace shell
