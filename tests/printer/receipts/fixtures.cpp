#include "fixtures.h"

#include <QFile>
#include <gtest/gtest.h>

namespace receiptstest {

QByteArray fixture(const char* nome) {
    QFile arquivo(QStringLiteral(RECEIPTS_FIXTURES "/") + QLatin1String(nome));
    EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly)) << nome;
    return arquivo.readAll();
}

} // namespace receiptstest
