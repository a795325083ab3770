#pragma once

#include <QDateTime>

#include <optional>
#include <string_view>

// Date-time texts as the backend writes them. Each reader gives nullopt for a text that does not fit
// its form exactly or names no real date or time (2024-02-30, 25:00); nothing around the text is
// trimmed.

// "yyyy-MM-ddTHH:mm:ss.SSS" read as local wall-clock time: the fields are taken as they are written
// and any zone designator after the fraction ("Z", "+hh:mm", "-hhmm", "+hh") is not applied. The
// fraction holds one or more digits, read as a fraction of a second to the millisecond.
std::optional<QDateTime> parseLocalPatternDateTime(std::string_view text);
// The same text read as it was written: with a zone designator, that instant kept with the
// designator's offset (Qt::OffsetFromUTC, Qt::UTC for "Z" or a zero offset), so that its wall clock
// stays the one written; without one, the wall-clock time (Qt::LocalTime).
std::optional<QDateTime> parseLocalPatternAsWritten(std::string_view text);

// "yyyy-MM-dd" read as local midnight of that day.
std::optional<QDateTime> parseLocalDay(std::string_view text);

// ISO 8601: "yyyy-MM-dd" (or "yyyyMMdd"), optionally followed by "T" or a blank and "HH", "HH:mm",
// "HH:mm:ss" or "HH:mm:ss.fraction" (colons optional), optionally followed by a zone designator ("Z",
// "+hh", "+hh:mm", "+hhmm"). With a designator the result is that instant in Qt::UTC; without one it
// is a local time (Qt::LocalTime).
std::optional<QDateTime> parseIsoDateTime(std::string_view text);
