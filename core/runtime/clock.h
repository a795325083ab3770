#pragma once

#include <QDateTime>

namespace runtime {

// "Now" for screens and controllers; tests install a fixed clock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;

    // The clock the application uses: the system clock unless a test installed another.
    static Clock& instance();
    // Installs `clock` (not owned) as the instance; nullptr restores the system clock.
    static void install(Clock* clock);
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace runtime
