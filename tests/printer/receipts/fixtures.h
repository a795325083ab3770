#pragma once

#include <QByteArray>
#include <QString>

namespace receiptstest {

inline QString s(const char* texto) {
    return QString::fromUtf8(texto);
}

// The bytes of a fixture file of tests/printer/receipts/fixtures; fails the test when missing.
QByteArray fixture(const char* nome);

} // namespace receiptstest

namespace receiptstest {

// Switches the library log on in a private folder for the life of the object (the log is
// written only when its file exists) and reads it back.
class LogTemporario {
public:
    LogTemporario();
    ~LogTemporario();
    LogTemporario(const LogTemporario&) = delete;
    LogTemporario& operator=(const LogTemporario&) = delete;

    QString conteudo() const;

private:
    QString m_pasta;
    QString m_pastaAnterior;
};

} // namespace receiptstest
