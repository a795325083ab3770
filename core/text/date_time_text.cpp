/*
 * Formats date-times as fixed-width digit texts, with either a blank or "T" between date and time.
 * The shared helper builds both forms. hourText finds the hour and minute in such a text.
 */
#include "core/text/date_time_text.h"

#include <QRegularExpression>

namespace {

// Built from the numbers, not QDateTime::toString, so no locale can change the digits.
QString textWithSeparator(const QDateTime& value, char separator) {
    if (!value.isValid())
        return {};
    const QDate date = value.date();
    const QTime time = value.time();
    // Each field is zero-padded, so 5 March 2024, 9:07:03.5 gives "2024-03-05 09:07:03.500".
    QString text =
        QString::asprintf("%04d-%02d-%02d%c%02d:%02d:%02d.%03d", date.year(), date.month(), date.day(),
                          separator, time.hour(), time.minute(), time.second(), time.msec());
    // Only a UTC value is marked; a value with a fixed offset or a zone gets no suffix.
    if (value.timeSpec() == Qt::UTC)
        text += QLatin1Char('Z');
    return text;
}

} // namespace

QString dateTimeText(const QDateTime& value) {
    return textWithSeparator(value, ' ');
}

QString isoDateTimeText(const QDateTime& value) {
    return textWithSeparator(value, 'T');
}

QString hourText(const QString& text) {
    static const QRegularExpression kHourMinute(QStringLiteral("[0-9]{2}:[0-9]{2}"));
    // The date part holds no colon, so on a dateTimeText the first match is hour and minute; no
    // match captures the empty text, which is what an invalid date-time gives.
    return kHourMinute.match(text).captured(0);
}

QString hourText(const QDateTime& value) {
    return hourText(dateTimeText(value));
}
