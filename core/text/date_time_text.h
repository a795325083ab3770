#pragma once

#include <QDateTime>
#include <QString>

// Text forms of a date-time: year-month-day, hour:minute:second, a point and three digits of
// milliseconds, ending with "Z" when the value is kept in UTC; a local value is written in its own
// wall-clock time. An invalid date-time gives the empty text.

// "2024-03-05 14:22:10.123" (a blank between date and time).
QString dateTimeText(const QDateTime& value);

// "2024-03-05T14:22:10.123" (ISO 8601, the letter T between date and time).
QString isoDateTimeText(const QDateTime& value);

// The first run of two digits, ":" and two digits in a text ("14:07" in "2024-03-05 14:07:09.120"),
// or the empty text when there is none.
QString hourText(const QString& text);

// The hour text of a date-time's text form: its hour and minute.
QString hourText(const QDateTime& value);
