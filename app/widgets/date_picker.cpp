/*
 * Keeps the picker that screens use in one file-local pointer, which is not owned. install()
 * replaces it, uninstall() clears it only when handed that same picker, and instance() throws
 * std::logic_error while none is set.
 */
#include "app/widgets/date_picker.h"

#include <stdexcept>

namespace widgets {
namespace {

DatePicker* g_installed = nullptr;

} // namespace

DatePicker& DatePicker::instance() {
    if (!g_installed)
        throw std::logic_error("date picker used before the window installed one");
    return *g_installed;
}

void DatePicker::install(DatePicker* picker) {
    g_installed = picker;
}

void DatePicker::uninstall(DatePicker* picker) {
    if (g_installed == picker)
        g_installed = nullptr;
}

bool DatePicker::isInstalled() {
    return g_installed != nullptr;
}

} // namespace widgets
