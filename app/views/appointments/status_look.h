#pragma once

#include "core/controllers/appointment_time.h"

#include <QColor>
#include <QString>

namespace appointments {

// The colour and label of an appointment's status, alike in the calendar, its legend and the
// details.
struct StatusLook {
    QColor color;
    QString label;

    static StatusLook of(AppointmentStatus status);
};

} // namespace appointments
