#pragma once

#include "core/text/json.h"

#include <QDateTime>
#include <QString>

// How values are written into the backend's paths, queries and bodies, independent of the
// process locale.
namespace api {

// The shortest decimal text that reads back as the same number, with at least one decimal: 100
// gives "100.0", twelve and a half "12.5".
QString amountText(double value);
// A date-time in a query (and in the body of the CF-e report): "2024-03-05 14:22:10.123", with a
// final "Z" for a value kept in UTC.
QString queryDateTime(const QDateTime& value);
// A date-time in any other body: the same with "T" between date and time.
QString bodyDateTime(const QDateTime& value);
// A text as a JSON string value (the bodies are ordered JSON objects).
inline Json jsonText(const QString& text) {
    return text.toStdString();
}

} // namespace api
