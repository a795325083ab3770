#pragma once

#include "core/controllers/appointment_time.h"
#include "core/controllers/schedule_professional.h"

#include <QDateTime>
#include <QString>

#include <optional>

// One appointment as the calendar draws it.
struct CalendarEntry {
    qint64 id = 0;
    QDateTime start; // Brasília wall clock (see AppointmentTime)
    QDateTime end;
    QString avatarUrl; // the professional's picture; "" for the default one
    QString text;      // " 14:00 - Maria": a blank, the start, " - " and the customer
    AppointmentStatus status = AppointmentStatus::Scheduled;

    // The entry of `appointment`, or nothing when the calendar leaves it out: a canceled one,
    // one whose id, start or end cannot be read, or, while `selectedProfessional` is given,
    // one of another professional. An appointment without a professional belongs to
    // "Indiferente"; one whose professional is not in `professionals` is drawn with the
    // default picture.
    static std::optional<CalendarEntry> of(const AppoitmentModel& appointment,
                                           const QList<ScheduleProfessional>& professionals,
                                           std::optional<qint64> selectedProfessional, const QDateTime& now);

    bool operator==(const CalendarEntry&) const = default;
};
