/*
 * Turns backend time text into UTC instants and into Brasília wall-clock values at a fixed offset
 * of −3 hours, and classifies an appointment's status from them. Text without a zone designator is
 * first built as wall clock and then converted, so both kinds of text end as UTC instants.
 */
#include "core/controllers/appointment_time.h"

#include "core/records/backend_date_time.h"

namespace {

const QString kScheduled = QStringLiteral("SCHEDULED");
const QString kConfirmed = QStringLiteral("CONFIRMED");
const QString kCanceled = QStringLiteral("CANCELED");

} // namespace

std::optional<QDateTime> AppointmentTime::instant(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    const std::optional<QDateTime> read = parseIsoDateTime(text->toStdString());
    if (!read)
        return std::nullopt;
    // A value already in Qt::UTC is kept as it is; any other is read by its date and time fields
    // as Brasília wall clock: "2024-03-05T10:00:00" becomes 13:00 UTC.
    if (read->timeSpec() == Qt::UTC)
        return read;
    return wallClock(read->date(), read->time()).toUTC();
}

std::optional<QDateTime> AppointmentTime::wallClock(const std::optional<QString>& text) {
    const std::optional<QDateTime> at = instant(text);
    if (!at)
        return std::nullopt;
    // The instant is kept and its fields are shown 3 hours earlier: 13:00 UTC becomes 10:00 at
    // −03:00.
    return at->toOffsetFromUtc(-static_cast<int>(kBackendShiftSeconds));
}

QDateTime AppointmentTime::wallClock(const QDate& day, const QTime& time) {
    return QDateTime(day, time, Qt::OffsetFromUTC, -static_cast<int>(kBackendShiftSeconds));
}

AppointmentStatus AppointmentTime::status(const AppoitmentModel& appointment, const QDateTime& now) {
    const QString status = appointment.status.value_or(QString());
    if (status == kConfirmed)
        return AppointmentStatus::Confirmed;
    if (status == kScheduled) {
        const std::optional<QDateTime> start = instant(appointment.started_at);
        // QDateTime compares instants, so `now` in any time spec compares correctly; an unreadable
        // start is never late.
        if (start && *start < now)
            return AppointmentStatus::Late;
    }
    return AppointmentStatus::Scheduled;
}

bool AppointmentTime::isCanceled(const AppoitmentModel& appointment) {
    // An absent status does not compare equal, so it is never canceled.
    return appointment.status == kCanceled;
}
