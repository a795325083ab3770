/*
 * Parses the backend's date-time texts with anchored regular expressions, then validates the
 * captured fields by building a QDate and a QTime. The two local-pattern readers share
 * readLocalPattern, which keeps the written fields and any zone offset apart. This lets one caller
 * ignore the offset and the other keep it. parseIsoDateTime shifts zoned times to UTC itself.
 */
#include "core/records/backend_date_time.h"

#include <QRegularExpression>
#include <QString>

namespace {

QRegularExpressionMatch matchWhole(const QRegularExpression& expression, std::string_view text) {
    // It is the \A and \z anchors in each pattern, not this call, that make a match cover the
    // whole text.
    return expression.match(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
}

int number(const QRegularExpressionMatch& match, int group) {
    // A group that did not take part captures an empty text, which toInt turns into 0. That is how
    // an absent offset-minutes or time part becomes zero.
    return match.captured(group).toInt();
}

// Milliseconds of a fraction of a second given by its digits ("5" -> 500, "1234" -> 123).
int milliseconds(const QString& fraction) {
    // Pads with two zeros and keeps three digits: "5" gives 500, "12" gives 120, "1234" gives 123.
    // Extra digits are cut off, not rounded.
    return fraction.isEmpty() ? 0 : (fraction + QStringLiteral("00")).left(3).toInt();
}

std::optional<QDateTime> buildDateTime(const QRegularExpressionMatch& match, int firstGroup, int hour,
                                       int minute, int second, const QString& fraction, Qt::TimeSpec spec) {
    // The year, month and day groups must be consecutive, starting at firstGroup.
    const QDate date(number(match, firstGroup), number(match, firstGroup + 1), number(match, firstGroup + 2));
    const QTime time(hour, minute, second, milliseconds(fraction));
    // QDate or QTime is invalid for month 13, February 30 or hour 25, and this check turns such
    // texts into nullopt.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, spec);
}

// A text of the local pattern: its fields as written and, when it names a zone, that zone's offset.
struct LocalPattern {
    QDate date;
    QTime time;
    // Unset when the text has no designator; 0 for "Z".
    std::optional<int> offsetSeconds;
};

std::optional<LocalPattern> readLocalPattern(std::string_view text) {
    static const QRegularExpression kPattern(
        QStringLiteral("\\A([0-9]{4})-([0-9]{2})-([0-9]{2})T([0-9]{2}):([0-9]{2}):([0-9]{2})\\.([0-9]+)"
                       "(?:(Z)|([+-])([0-9]{2})(?::?([0-9]{2}))?)?\\z"));
    const auto match = matchWhole(kPattern, text);
    if (!match.hasMatch())
        return std::nullopt;
    // Built in UTC, which skips no hour, only to check the fields.
    const auto fields = buildDateTime(match, 1, number(match, 4), number(match, 5), number(match, 6),
                                      match.captured(7), Qt::UTC);
    if (!fields)
        return std::nullopt;
    LocalPattern read{fields->date(), fields->time(), std::nullopt};
    if (!match.captured(8).isEmpty())
        read.offsetSeconds = 0;
    // Group 11 (the minutes) may be absent: "-03" gives -(3*60+0)*60 = -10800 seconds, and "+0530"
    // gives 19800.
    if (!match.captured(9).isEmpty()) {
        const int sign = match.captured(9) == QLatin1String("-") ? -1 : 1;
        read.offsetSeconds = sign * (number(match, 10) * 60 + number(match, 11)) * 60;
    }
    return read;
}

} // namespace

std::optional<QDateTime> parseLocalPatternDateTime(std::string_view text) {
    const std::optional<LocalPattern> read = readLocalPattern(text);
    // Any offset is dropped, and the written wall clock is kept as local time.
    return read ? std::optional(QDateTime(read->date, read->time, Qt::LocalTime)) : std::nullopt;
}

std::optional<QDateTime> parseLocalPatternAsWritten(std::string_view text) {
    const std::optional<LocalPattern> read = readLocalPattern(text);
    if (!read)
        return std::nullopt;
    return read->offsetSeconds ? QDateTime(read->date, read->time, Qt::OffsetFromUTC, *read->offsetSeconds)
                               : QDateTime(read->date, read->time, Qt::LocalTime);
}

std::optional<QDateTime> parseLocalDay(std::string_view text) {
    static const QRegularExpression kDay(QStringLiteral("\\A([0-9]{4})-([0-9]{2})-([0-9]{2})\\z"));
    const auto match = matchWhole(kDay, text);
    if (!match.hasMatch())
        return std::nullopt;
    // The day pattern has no time groups, so hour, minute and second are passed as 0 with no
    // fraction.
    return buildDateTime(match, 1, 0, 0, 0, {}, Qt::LocalTime);
}

std::optional<QDateTime> parseIsoDateTime(std::string_view text) {
    static const QRegularExpression kIso(
        QStringLiteral("\\A([0-9]{4})-?([0-9]{2})-?([0-9]{2})"
                       "(?:[T ]([0-9]{2})(?::?([0-9]{2})(?::?([0-9]{2})(?:[.,]([0-9]+))?)?)?"
                       "(?:(Z)|([+-])([0-9]{2})(?::?([0-9]{2}))?)?)?\\z"));
    const auto match = matchWhole(kIso, text);
    if (!match.hasMatch())
        return std::nullopt;
    // Group 8 is "Z" and group 9 is the sign of a numeric offset. Either one makes the fields UTC
    // rather than local.
    const bool zoned = !match.captured(8).isEmpty() || !match.captured(9).isEmpty();
    auto value = buildDateTime(match, 1, number(match, 4), number(match, 5), number(match, 6),
                               match.captured(7), zoned ? Qt::UTC : Qt::LocalTime);
    // A local time or a "Z" time needs no shift.
    if (!value || match.captured(9).isEmpty())
        return value;
    const int offsetMinutes = number(match, 10) * 60 + number(match, 11);
    const int sign = match.captured(9) == QLatin1String("-") ? -1 : 1;
    // Subtracting the offset turns the written wall clock into UTC: "10:00+02:00" is built as
    // 10:00 UTC and becomes 08:00 UTC.
    return value->addSecs(-sign * offsetMinutes * 60);
}
