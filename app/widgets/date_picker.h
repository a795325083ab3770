#pragma once

#include <QDate>

#include <functional>

class QObject;

namespace widgets {

// Asks the operator for a day. Screens call DatePicker::instance(); the window installs the
// calendar dialog shown by its navigator, and tests install a scripted one. Everything runs on
// the UI thread.
class DatePicker {
public:
    using Picked = std::function<void(const QDate&)>;

    // The days offered and the day first shown. `first` and `last` are both included; `initial`
    // is moved into [first, last] when it lies outside.
    struct Request {
        QDate initial;
        QDate first;
        QDate last;
    };

    virtual ~DatePicker() = default;

    // Returns at once. `picked` runs at most once, with a day inside the bounds, when the
    // operator confirms one; never when the operator cancels, nor once `context` is destroyed.
    // The answer may come before pickDate() returns (a scripted picker) or later.
    virtual void pickDate(const Request& request, QObject* context, Picked picked) = 0;

    // The picker screens use; it must have been installed.
    static DatePicker& instance();
    // Installs `picker` (not owned) in place of any other.
    static void install(DatePicker* picker);
    // Removes `picker` if it is the one installed; otherwise does nothing.
    static void uninstall(DatePicker* picker);
    static bool isInstalled();
};

} // namespace widgets
