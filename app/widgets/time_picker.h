#pragma once

#include <QTime>

#include <functional>

class QObject;

namespace widgets {

// Asks the operator for a time of day, in hours and minutes. Screens call TimePicker::instance();
// the window installs the dialog shown by its navigator, and tests install a scripted one.
// Everything runs on the UI thread.
class TimePicker {
public:
    using Picked = std::function<void(const QTime&)>;

    // The times offered, both included, and the time first shown (moved into the bounds when it
    // lies outside). Seconds are ignored.
    struct Request {
        QTime initial;
        QTime first = QTime(0, 0);
        QTime last = QTime(23, 59);
    };

    virtual ~TimePicker() = default;

    // Returns at once. `picked` runs at most once, with a time inside the bounds, when the
    // operator confirms one; never when the operator cancels, nor once `context` is destroyed.
    // The answer may come before pickTime() returns (a scripted picker) or later.
    virtual void pickTime(const Request& request, QObject* context, Picked picked) = 0;

    // The picker screens use; it must have been installed.
    static TimePicker& instance();
    // Installs `picker` (not owned) in place of any other.
    static void install(TimePicker* picker);
    // Removes `picker` if it is the one installed; otherwise does nothing.
    static void uninstall(TimePicker* picker);
    static bool isInstalled();
};

} // namespace widgets
