#pragma once

#include <QByteArray>
#include <QString>

#include <ostream>

// Readable failures for texts.
inline void PrintTo(const QString& texto, std::ostream* saida) { *saida << '"' << texto.toStdString() << '"'; }

namespace receiptstest {

// The bytes of a fixture file of tests/printer/receipts/fixtures; fails the test when missing.
QByteArray fixture(const char* nome);

} // namespace receiptstest
