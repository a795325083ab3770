/*
 * Hands out the installed clock when one is set, otherwise a system clock created on first use.
 */
#include "core/runtime/clock.h"

namespace runtime {
namespace {

Clock* g_installed = nullptr;

} // namespace

Clock& Clock::instance() {
    static SystemClock systemClock;
    return g_installed ? *g_installed : systemClock;
}

void Clock::install(Clock* clock) {
    g_installed = clock;
}

} // namespace runtime
