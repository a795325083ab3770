/*
 * Pins the three backend date-time readers and the day reader. It covers which text forms each
 * accepts and how fractions become milliseconds. It also covers whether a zone in the text is
 * ignored, kept as written or converted to UTC.
 */
#include "core/records/backend_date_time.h"

#include <gtest/gtest.h>

namespace {

// Builds a wall-clock time in the machine's local zone, which the readers' results are compared
// against.
QDateTime local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::LocalTime);
}

QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

TEST(BackendDateTimeTest, PatternReadsWallClockAndIgnoresTheZone) {
    const struct {
        const char* text;
        QDateTime value;
    } cases[] = {
        {"2024-03-05T14:07:09.120-03:00", local(2024, 3, 5, 14, 7, 9, 120)},
        {"2024-03-05T14:07:09.120Z", local(2024, 3, 5, 14, 7, 9, 120)},
        {"2024-03-05T14:07:09.120+0530", local(2024, 3, 5, 14, 7, 9, 120)},
        {"2024-03-05T14:07:09.120", local(2024, 3, 5, 14, 7, 9, 120)},
        {"2024-03-05T14:07:09.5", local(2024, 3, 5, 14, 7, 9, 500)},
        {"2024-03-05T14:07:09.123456Z", local(2024, 3, 5, 14, 7, 9, 123)},
    };
    for (const auto& c : cases) {
        const auto value = parseLocalPatternDateTime(c.text);
        ASSERT_TRUE(value) << c.text;
        // The zone in the text never shows in the result; every case, "Z" and "+0530" included,
        // reads as local wall-clock time.
        EXPECT_EQ(value->timeSpec(), Qt::LocalTime) << c.text;
        // One fraction digit counts as tenths, so 5 gives 500 ms; six digits keep the first three,
        // 123.
        EXPECT_EQ(*value, c.value) << c.text;
    }
}

// Read as written, a time keeps its wall clock and the zone it names: two forms of one instant
// compare equal, and one without a zone stays a wall clock.
TEST(BackendDateTimeTest, AsWrittenKeepsTheWallClockAndTheZoneItNames) {
    const struct {
        const char* text;
        QDateTime value;
        Qt::TimeSpec spec;
    } cases[] = {
        {"2024-03-05T14:07:09.120-03:00", utc(2024, 3, 5, 17, 7, 9, 120), Qt::OffsetFromUTC},
        {"2024-03-05T17:07:09.120Z", utc(2024, 3, 5, 17, 7, 9, 120), Qt::UTC},
        {"2024-03-05T22:37:09.120+0530", utc(2024, 3, 5, 17, 7, 9, 120), Qt::OffsetFromUTC},
        {"2024-03-05T14:07:09.120-03", utc(2024, 3, 5, 17, 7, 9, 120), Qt::OffsetFromUTC},
        {"2024-03-05T14:07:09.120", local(2024, 3, 5, 14, 7, 9, 120), Qt::LocalTime},
    };
    for (const auto& c : cases) {
        const auto value = parseLocalPatternAsWritten(c.text);
        ASSERT_TRUE(value) << c.text;
        // Offsets come back as OffsetFromUTC and "Z" as UTC, so the spec is checked separately
        // from equality.
        EXPECT_EQ(value->timeSpec(), c.spec) << c.text;
        // QDateTime equality compares instants: 14:07 at -03:00 and 22:37 at +0530 both equal
        // 17:07 UTC.
        EXPECT_EQ(*value, c.value) << c.text;
        // The first 23 characters, from the date to the milliseconds, print back exactly as
        // written, so the wall clock is kept rather than shifted.
        EXPECT_EQ(value->toString(Qt::ISODateWithMs).left(23), QString::fromLatin1(c.text).left(23))
            << c.text;
    }
    // A text without a fraction is refused even when it names a zone.
    EXPECT_FALSE(parseLocalPatternAsWritten("2024-03-05T14:07:09Z"));
}

TEST(BackendDateTimeTest, IsoReadsAnInstantWithAZoneAndLocalTimeWithout) {
    const struct {
        const char* text;
        QDateTime value;
        Qt::TimeSpec spec;
    } cases[] = {
        {"2024-03-05T14:07:09.120-03:00", utc(2024, 3, 5, 17, 7, 9, 120), Qt::UTC},
        {"2024-03-05T14:07:09Z", utc(2024, 3, 5, 14, 7, 9), Qt::UTC},
        {"2024-03-05 14:07+0100", utc(2024, 3, 5, 13, 7), Qt::UTC},
        {"2024-03-05T23:30:00-03", utc(2024, 3, 6, 2, 30), Qt::UTC},
        {"2024-03-05T14:07:09.120", local(2024, 3, 5, 14, 7, 9, 120), Qt::LocalTime},
        {"2024-03-05", local(2024, 3, 5), Qt::LocalTime},
        {"20240305T140709", local(2024, 3, 5, 14, 7, 9), Qt::LocalTime},
    };
    // At -03, 23:30 crosses midnight to 02:30 UTC on the next day. A space separator, missing
    // seconds, a bare date and the basic form without dashes are all read.
    for (const auto& c : cases) {
        const auto value = parseIsoDateTime(c.text);
        ASSERT_TRUE(value) << c.text;
        // Any zone, including "-03" without minutes, makes the result UTC; a text without one
        // stays local.
        EXPECT_EQ(value->timeSpec(), c.spec) << c.text;
        EXPECT_EQ(*value, c.value) << c.text;
    }
}

TEST(BackendDateTimeTest, DayPatternGivesLocalMidnight) {
    const auto value = parseLocalDay("2024-03-05");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->timeSpec(), Qt::LocalTime);
    EXPECT_EQ(*value, local(2024, 3, 5));
}

TEST(BackendDateTimeTest, TextsThatDoNotFitAreRefused) {
    // The pattern reader needs the T and a fraction. It also needs a real day and hour, with no
    // text before or after.
    for (const char* text : {"", "2024-03-05", "2024-03-05T14:07:09", "2024-03-05 14:07:09.120",
                             "2024-02-30T10:00:00.000", "2024-03-05T25:00:00.000", " 2024-03-05T14:07:09.120",
                             "2024-03-05T14:07:09.120Zjunk", "05/03/2024"})
        EXPECT_FALSE(parseLocalPatternDateTime(text)) << text;
    // The day reader takes only a zero-padded year-month-day with nothing around it.
    for (const char* text : {"", "2024-3-5", "2024-03-05T00:00:00", "2024-02-30", "2024-03-05 "})
        EXPECT_FALSE(parseLocalDay(text)) << text;
    // The ISO reader still refuses month 13, a bare sign, an unknown separator and a trailing
    // space.
    for (const char* text : {"", "2024-13-01", "2024-03-05T14:07:09+", "2024-03-05X14:07", "yesterday",
                             "2024-03-05T14:07:09.120-03:00 "})
        EXPECT_FALSE(parseIsoDateTime(text)) << text;
}

} // namespace
