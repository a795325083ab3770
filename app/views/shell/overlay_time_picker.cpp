/*
 * Opens a TimePickerDialog built from `request` as a navigator overlay; a confirmed QTime reaches
 * `picked` only while `context` still exists.
 */
#include "app/views/shell/overlay_time_picker.h"

#include "app/views/shell/picker_overlay.h"
#include "app/widgets/time_picker_dialog.h"

namespace shell {

void OverlayTimePicker::pickTime(const Request& request, QObject* context, Picked picked) {
    runPickerOverlay<widgets::TimePickerDialog, QTime>(new widgets::TimePickerDialog(request), context,
                                                       std::move(picked));
}

} // namespace shell
