#pragma once

#include "core/records/appoitment_model.h"

#include <QDateTime>

#include <optional>

// What an appointment's status looks like at the front desk.
enum class AppointmentStatus {
    Late,      // scheduled, and its start has passed
    Scheduled, // scheduled for later, or any status the front desk does not know
    Confirmed,
};

// How the front desk reads an appointment's times. The backend works in Brasília time (UTC−3,
// no daylight saving) and the counter shows that wall clock whatever the zone of the computer
// it runs on. A wall-clock value here is a QDateTime at the fixed offset of −3 hours: its fields
// are the Brasília fields, no machine zone ever applies to it, adding to it never meets a
// daylight-saving gap, and it is written without a zone designator. Lateness compares instants.
class AppointmentTime final {
public:
    // Brasília is this far behind UTC.
    static constexpr qint64 kBackendShiftSeconds = 10800;

    // The instant a backend time text stands for, in Qt::UTC. A text with a zone designator is
    // that instant; a text without one is a Brasília wall-clock time. Nothing for a text that
    // is not an ISO 8601 date-time.
    static std::optional<QDateTime> instant(const std::optional<QString>& text);
    // The Brasília wall clock of that instant: its UTC fields less kBackendShiftSeconds.
    static std::optional<QDateTime> wallClock(const std::optional<QString>& text);
    // The Brasília wall clock at `time` of `day`.
    static QDateTime wallClock(const QDate& day, const QTime& time);

    // "CONFIRMED" is confirmed; "SCHEDULED" is late when its start instant lies before `now`'s
    // instant (an unreadable start is never late); any other status counts as scheduled.
    static AppointmentStatus status(const AppoitmentModel& appointment, const QDateTime& now);
    static bool isCanceled(const AppoitmentModel& appointment);

    AppointmentTime() = delete;
};
