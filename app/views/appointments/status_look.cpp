/*
 * Maps an appointment status to the colour and upper-case label shown for it.
 */
#include "app/views/appointments/status_look.h"

namespace appointments {

StatusLook StatusLook::of(AppointmentStatus status) {
    switch (status) {
    case AppointmentStatus::Late:
        return {QColor(0xF4, 0x43, 0x36), QStringLiteral("ATRASADO")};
    case AppointmentStatus::Confirmed:
        return {QColor(0x4C, 0xAF, 0x50), QStringLiteral("CONFIRMADO")};
    case AppointmentStatus::Scheduled:
        break;
    }
    // Scheduled breaks out of the switch so it shares this blue fallback with any value the switch
    // does not name.
    return {QColor(0x21, 0x96, 0xF3), QStringLiteral("AGENDADO")};
}

} // namespace appointments
