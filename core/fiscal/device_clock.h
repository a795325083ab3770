#pragma once

#include <QDateTime>

// The SAT device writes when it made a document (dEmi, hEmi) on its own clock, which keeps the
// official time of Brasília: UTC−3 all year, since Brazil dropped its daylight saving in 2019. The
// computer it is plugged into may keep any zone (a terminal left in UTC, say), so that wall clock is
// never read in the computer's zone.
inline constexpr int kDeviceUtcOffsetSeconds = -3 * 3600;

// The instant of a wall clock read on the device's clock: `day` at `time` in Brasília.
inline QDateTime onTheDeviceClock(const QDate& day, const QTime& time) {
    return QDateTime(day, time, Qt::OffsetFromUTC, kDeviceUtcOffsetSeconds);
}
