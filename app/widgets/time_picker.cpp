/*
 * Keeps one process-wide picker pointer. install replaces it, uninstall clears it only when given
 * the installed picker, and instance throws std::logic_error while none is set.
 */
#include "app/widgets/time_picker.h"

#include <stdexcept>

namespace widgets {
namespace {

TimePicker* g_installed = nullptr;

} // namespace

TimePicker& TimePicker::instance() {
    if (!g_installed)
        throw std::logic_error("time picker used before the window installed one");
    return *g_installed;
}

void TimePicker::install(TimePicker* picker) {
    g_installed = picker;
}

void TimePicker::uninstall(TimePicker* picker) {
    if (g_installed == picker)
        g_installed = nullptr;
}

bool TimePicker::isInstalled() {
    return g_installed != nullptr;
}

} // namespace widgets
