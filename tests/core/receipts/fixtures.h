#pragma once

#include <QByteArray>
#include <QString>

namespace testsupport {

// A fiscal document of tests/core/receipts/data, as text ("cfe.xml", "nfce.xml").
QString danfeFixture(const QString& name);
// Bytes written as hexadecimal with optional blanks: "1B 40 0A".
QByteArray hexBytes(const char* hex);

} // namespace testsupport
