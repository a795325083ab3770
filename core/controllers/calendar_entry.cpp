/*
 * Turns one backend appointment into what the calendar draws, or leaves it out.
 */
#include "core/controllers/calendar_entry.h"

std::optional<CalendarEntry> CalendarEntry::of(const AppoitmentModel& appointment,
                                               const QList<ScheduleProfessional>& professionals,
                                               std::optional<qint64> selectedProfessional,
                                               const QDateTime& now) {
    if (AppointmentTime::isCanceled(appointment))
        return std::nullopt;
    const ScheduleProfessional* professional =
        ScheduleProfessional::find(professionals, appointment.professional_id);
    // With a professional selected, an appointment whose professional is not in the list is also
    // left out, since there is no id to compare.
    if (selectedProfessional && (!professional || professional->id != selectedProfessional))
        return std::nullopt;
    const std::optional<QDateTime> start = AppointmentTime::wallClock(appointment.started_at);
    const std::optional<QDateTime> end = AppointmentTime::wallClock(appointment.ended_at);
    // Checked after the filters; an unreadable start or end drops the entry rather than drawing it
    // at a wrong time.
    if (!appointment.id || !start || !end)
        return std::nullopt;
    // A start at 14:00 with customer Maria gives " 14:00 - Maria"; without a customer name, "
    // 14:00 - ".
    return CalendarEntry{
        .id = *appointment.id,
        .start = *start,
        .end = *end,
        .avatarUrl = professional ? professional->avatarUrl : QString(),
        .text =
            QStringLiteral(" %1 - %2")
                .arg(start->toString(QStringLiteral("HH:mm")), appointment.customer_name.value_or(QString())),
        .status = AppointmentTime::status(appointment, now),
    };
}
