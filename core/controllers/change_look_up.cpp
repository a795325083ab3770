#include "core/controllers/change_look_up.h"

#include "core/runtime/app_settings.h"
#include "core/runtime/scheduler.h"

#include <QCoreApplication>

namespace change_look_up {

Looks looksFor(const ApiError& failure) {
    if (failure.refusedByBackend() || failure.neverSent)
        return Looks::None;
    return failure.mayStillBeUnderWay() ? Looks::TwiceIfMissing : Looks::Once;
}

// A backend that took the request just before the client gave up has had a whole deadline more to
// finish it by the second look.
void afterPause(std::function<void()> task) {
    runtime::Scheduler::instance().after(AppSettings::requestDeadline(), context(), std::move(task));
}

QString stillUnderWay() {
    return QStringLiteral("o servidor ainda pode estar processando o pedido");
}

QObject* context() {
    return QCoreApplication::instance();
}

} // namespace change_look_up
