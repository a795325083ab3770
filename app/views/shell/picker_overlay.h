#pragma once

#include "app/navigator.h"

#include <QPointer>

#include <functional>

namespace shell {

// Shows a picker card over the window through the navigator. The card's cancelled() closes it;
// its confirmed(value) closes it and hands the value to `picked` while `context` lives.
// A click beside the card or Escape closes it without an answer.
template <class Dialog, class Value>
void runPickerOverlay(Dialog* dialog, QObject* context, std::function<void(const Value&)> picked) {
    const routes::Navigation::DialogId id = routes::Navigator::instance().showDialog(dialog, true);
    QObject::connect(dialog, &Dialog::cancelled, dialog,
                     [id] { routes::Navigator::instance().closeDialog(id); });
    QObject::connect(
        dialog, &Dialog::confirmed, dialog,
        [id, guard = QPointer<QObject>(context), picked = std::move(picked)](const Value& value) {
            routes::Navigator::instance().closeDialog(id);
            if (guard && picked)
                picked(value);
        });
}

} // namespace shell
