#pragma once

#include "app/navigator.h"

namespace shell {

// Shows `dialog` (a card with a closeRequested() signal) over everything through the window's
// navigator; its closeRequested() closes it. Returns the dialog's id in the navigator.
template <class Dialog>
routes::Navigation::DialogId showClosable(Dialog* dialog, bool closesOnOutsideClick = true) {
    routes::Navigator& navigator = routes::Navigator::instance();
    const routes::Navigation::DialogId id = navigator.showDialog(dialog, closesOnOutsideClick);
    QObject::connect(dialog, &Dialog::closeRequested, &navigator, [&navigator, id] { navigator.closeDialog(id); });
    return id;
}

} // namespace shell
