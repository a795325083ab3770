/*
 * Chooses the installed scheduler, or a QtScheduler created on first use, and runs tasks on Qt
 * timers tied to a context object.
 */
#include "core/runtime/scheduler.h"

#include <QTimer>

namespace runtime {
namespace {

Scheduler* g_installed = nullptr;

} // namespace

Scheduler& Scheduler::instance() {
    static QtScheduler qtScheduler;
    return g_installed ? *g_installed : qtScheduler;
}

void Scheduler::install(Scheduler* scheduler) {
    g_installed = scheduler;
}

void QtScheduler::after(std::chrono::milliseconds delay, QObject* context, std::function<void()> task) {
    QTimer::singleShot(delay, context, std::move(task));
}

void QtScheduler::every(std::chrono::milliseconds interval, QObject* context, std::function<void()> task) {
    // The timer is parented to context, so it keeps firing until context is destroyed; nothing
    // else stops it.
    auto* timer = new QTimer(context);
    QObject::connect(timer, &QTimer::timeout, context, std::move(task));
    timer->start(interval);
}

} // namespace runtime
