/*
 * Hands a new DatePickerDialog built from the request to runPickerOverlay, which delivers the
 * picked QDate to `picked` within `context`.
 */
#include "app/views/shell/overlay_date_picker.h"

#include "app/views/shell/picker_overlay.h"
#include "app/widgets/date_picker_dialog.h"

namespace shell {

void OverlayDatePicker::pickDate(const Request& request, QObject* context, Picked picked) {
    runPickerOverlay<widgets::DatePickerDialog, QDate>(new widgets::DatePickerDialog(request), context,
                                                       std::move(picked));
}

} // namespace shell
