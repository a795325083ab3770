/*
 * Keeps the single installed Navigation and numbers sessions across the process. It builds two
 * helpers on top: returning home only from the place where work began, and showing a success
 * dialog that the scheduler closes before a follow-up runs.
 */
#include "core/runtime/navigation.h"

#include "core/runtime/scheduler.h"

#include <QCoreApplication>
#include <stdexcept>

namespace routes {
namespace {

Navigation* g_installed = nullptr;

} // namespace

Navigation& Navigation::instance() {
    if (!g_installed)
        throw std::logic_error("navigation used before the window installed it");
    return *g_installed;
}

void Navigation::install(Navigation* navigation) {
    g_installed = navigation;
}

bool Navigation::isInstalled() {
    return g_installed != nullptr;
}

Navigation::Session Navigation::newSession() {
    // Incremented before it is returned, so the first session is 1, and a default Place's session
    // 0 never matches a real one.
    static Session last = 0;
    return ++last;
}

bool Navigation::returnHome(int bodyIndex, Place startedIn) {
    if (startedIn != place())
        return false;
    replaceAllWithHome(bodyIndex);
    return true;
}

void showSuccessThen(const QString& text, std::chrono::milliseconds delay, std::function<void()> then) {
    const Navigation::DialogId id = Navigation::instance().showSuccess(text);
    runtime::Scheduler::instance().after(delay, QCoreApplication::instance(), [id, then = std::move(then)] {
        Navigation::instance().closeDialog(id);
        if (then)
            then();
    });
}

} // namespace routes
