/*
 * Provides shared test helpers. fixture reads a file from the fixtures folder named by
 * RECEIPTS_FIXTURES. LogTemporario points the library's log at a scratch folder for its own
 * lifetime and reads back what was written, restoring the previous working folder when destroyed.
 */
#include "fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace receiptstest {

QByteArray fixture(const char* nome) {
    QFile arquivo(QStringLiteral(RECEIPTS_FIXTURES "/") + QLatin1String(nome));
    // A missing file fails the current test but still returns empty bytes, so the test goes on.
    EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly)) << nome;
    return arquivo.readAll();
}

LogTemporario::LogTemporario() : m_pastaAnterior(QDir::currentPath()) {
    // One temporary folder is shared by every LogTemporario in the process and is removed when the
    // program exits.
    static QTemporaryDir raiz;
    m_pasta = raiz.path();
    // No configured data folder: the library logs into the current folder.
    qputenv("ORN_SETTINGS_FILE", QFile::encodeName(m_pasta + QStringLiteral("/sem_configuracao.conf")));
    // The log is written only when this file exists, so creating it empty switches logging on.
    // Removing it first drops any log left by an earlier object.
    QFile::remove(m_pasta + QStringLiteral("/log_orn.txt"));
    QFile arquivo(m_pasta + QStringLiteral("/log_orn.txt"));
    EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly));
    // Changing the current folder makes the library's log land in the scratch folder; the
    // destructor puts the previous folder back.
    QDir::setCurrent(m_pasta);
}

LogTemporario::~LogTemporario() {
    QFile::remove(m_pasta + QStringLiteral("/log_orn.txt"));
    QDir::setCurrent(m_pastaAnterior);
}

QString LogTemporario::conteudo() const {
    QFile arquivo(m_pasta + QStringLiteral("/log_orn.txt"));
    EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly));
    return QString::fromUtf8(arquivo.readAll());
}

} // namespace receiptstest
