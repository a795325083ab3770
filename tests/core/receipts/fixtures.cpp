/*
 * Reads named fixture files from a data directory fixed at build time, and turns spaced hex text
 * into bytes for byte-level checks.
 */
#include "fixtures.h"

#include <QFile>

#include <stdexcept>

namespace testsupport {

QString danfeFixture(const QString& name) {
    // The directory macro must be a string literal so it can join the "/" literal.
    QFile file(QStringLiteral(QUORVEL_DANFE_DATA "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing fixture " + name.toStdString());
    return QString::fromUtf8(file.readAll());
}

QByteArray hexBytes(const char* hex) {
    // Spaces are removed before fromHex so command groups can be written apart.
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

} // namespace testsupport
