#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace orn {

// One log line, UTF-8, ending with a line feed:
// "[dd.MM.yyyy-hh:mm:ss.zzz].....[<level field><message>]". The INFO level field is one
// character shorter than the others, so INFO messages start one column earlier.
QByteArray linhaLog(int nivel, const QString& mensagem, const QDateTime& quando);

} // namespace orn
