/*
 * Builds one timestamped log line from a level number and a message, turning the level into a
 * fixed field.
 */
#include "printer/core/linha_log.h"

#include <QLocale>

namespace orn {

namespace {

// Only levels 1 to 3 have their own field; any other number, 0 and negatives included, gets the
// default one.
QLatin1String campoNivel(int nivel) {
    switch (nivel) {
    case 1:
        return QLatin1String("COMANDOSENVIADOS].....[");
    case 2:
        return QLatin1String("FUNCAO]...............[");
    case 3:
        return QLatin1String("INFO]................[");
    default:
        return QLatin1String("LOGINDEFINIDO]........[");
    }
}

} // namespace

QByteArray linhaLog(int nivel, const QString& mensagem, const QDateTime& quando) {
    // The C locale keeps the timestamp digits and format independent of the system locale.
    const QString carimbo = QLocale::c().toString(quando, QStringLiteral("dd.MM.yyyy-HH:mm:ss.zzz"));
    const QString linha = QLatin1Char('[') + carimbo + QLatin1String("].....[") + campoNivel(nivel) +
                          mensagem + QLatin1String("]\n");
    return linha.toUtf8();
}

} // namespace orn
