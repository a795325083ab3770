#pragma once

#include "app/widgets/time_picker.h"

namespace shell {

// The application's time picker: a TimePickerDialog over the window, run by the navigator; a
// click beside it, Escape or "CANCELAR" closes it without an answer.
class OverlayTimePicker final : public widgets::TimePicker {
public:
    void pickTime(const Request& request, QObject* context, Picked picked) override;
};

} // namespace shell
