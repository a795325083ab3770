#pragma once

// Readable failure messages for Qt values in GoogleTest assertions. GoogleTest takes a PrintTo
// overload only where it can see it as the assertion is compiled, so the Qt test support
// libraries hand this header to every file of their tests as a forced include; without it a
// QString shows as "{ 2-byte object <73-00>, ... }" and a QDate as raw bytes.

#include <QByteArray>
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTime>
#include <QUrl>
#include <QVariant>

#include <ostream>

namespace testsupport {

// What QDebug shows of `value`: QDate("2026-12-14"), QVariant(int, 3), "a\x00" for bytes.
template <class T> void printByQDebug(const T& value, std::ostream* out) {
    QString text;
    QDebug(&text).nospace() << value;
    *out << text.toStdString();
}

} // namespace testsupport

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(QChar character, std::ostream* out) {
    *out << '\'' << QString(character).toStdString() << '\'';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    testsupport::printByQDebug(bytes, out);
}

inline void PrintTo(const QVariant& value, std::ostream* out) {
    testsupport::printByQDebug(value, out);
}

inline void PrintTo(const QDate& date, std::ostream* out) {
    testsupport::printByQDebug(date, out);
}

inline void PrintTo(const QTime& time, std::ostream* out) {
    testsupport::printByQDebug(time, out);
}

inline void PrintTo(const QDateTime& moment, std::ostream* out) {
    testsupport::printByQDebug(moment, out);
}

inline void PrintTo(const QUrl& url, std::ostream* out) {
    testsupport::printByQDebug(url, out);
}

inline void PrintTo(const QPoint& point, std::ostream* out) {
    testsupport::printByQDebug(point, out);
}

inline void PrintTo(const QSize& size, std::ostream* out) {
    testsupport::printByQDebug(size, out);
}

inline void PrintTo(const QRect& rect, std::ostream* out) {
    testsupport::printByQDebug(rect, out);
}
