#pragma once

#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>

namespace runtime {

// Runs work after a delay on the UI thread. Screens and controllers take their fixed delays
// (success dialogs, refetches) from here so tests can run them without waiting.
class Scheduler {
public:
    virtual ~Scheduler() = default;

    // Runs `task` once after `delay`, unless `context` has been destroyed by then.
    virtual void after(std::chrono::milliseconds delay, QObject* context, std::function<void()> task) = 0;

    // Repeats `task` every `interval` until `context` is destroyed.
    virtual void every(std::chrono::milliseconds interval, QObject* context, std::function<void()> task) = 0;

    // The scheduler the application uses; QtScheduler unless a test installed another.
    static Scheduler& instance();
    // Installs `scheduler` (not owned) as the instance; nullptr restores the default.
    static void install(Scheduler* scheduler);
};

// Timers of the Qt event loop.
class QtScheduler final : public Scheduler {
public:
    void after(std::chrono::milliseconds delay, QObject* context, std::function<void()> task) override;
    void every(std::chrono::milliseconds interval, QObject* context, std::function<void()> task) override;
};

} // namespace runtime
