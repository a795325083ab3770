/*
 * Checks the text forms of QDateTime: dateTimeText and isoDateTimeText write milliseconds and mark
 * UTC with Z, and an invalid value gives empty text. hourText takes HH:mm from a date-time, or
 * from the first two-digit hour and minute found in a string.
 */
#include "core/text/date_time_text.h"

#include <gtest/gtest.h>

namespace {

const QDateTime kLocal(QDate(2024, 3, 5), QTime(14, 22, 10, 123), Qt::LocalTime);
const QDateTime kUtc(QDate(2024, 3, 5), QTime(9, 5, 0), Qt::UTC);

TEST(DateTimeTextTest, WritesLocalAndUtcValues) {
    EXPECT_EQ(dateTimeText(kLocal), QStringLiteral("2024-03-05 14:22:10.123"));
    EXPECT_EQ(dateTimeText(kUtc), QStringLiteral("2024-03-05 09:05:00.000Z"));
    EXPECT_EQ(isoDateTimeText(kLocal), QStringLiteral("2024-03-05T14:22:10.123"));
    EXPECT_EQ(isoDateTimeText(kUtc), QStringLiteral("2024-03-05T09:05:00.000Z"));
    EXPECT_EQ(dateTimeText(QDateTime()), QString());
}

TEST(DateTimeTextTest, HourTextIsTheFirstHourAndMinuteRun) {
    // A one-digit hour is not matched, and only two minute digits are taken from a longer run.
    const struct {
        const char* text;
        const char* hour;
    } cases[] = {
        {"2024-03-05 14:07:09.120", "14:07"},
        {"12:345", "12:34"},
        {"abc 1:23", ""},
        {"", ""},
        {"x09:30y", "09:30"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hourText(QString::fromLatin1(c.text)), QString::fromLatin1(c.hour)) << c.text;
    EXPECT_EQ(hourText(kLocal), QStringLiteral("14:22"));
    EXPECT_EQ(hourText(kUtc), QStringLiteral("09:05"));
    EXPECT_EQ(hourText(QDateTime()), QString());
}

} // namespace
