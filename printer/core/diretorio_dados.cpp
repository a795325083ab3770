#include "printer/core/diretorio_dados.h"

#include "platform/printer_data_path.h"

#include <QDir>
#include <QFileInfo>

namespace orn {

QString DiretorioDados() {
    const QString padrao = QDir::currentPath() + QLatin1Char('/');
    QString caminho = QString::fromStdString(platform::printerDataPath());
    if (caminho.isEmpty() || !QFileInfo(caminho).isDir())
        return padrao;
    // A value without its final separator would glue the log name onto its last folder.
    if (!caminho.endsWith(QLatin1Char('/')) && !caminho.endsWith(QLatin1Char('\\')))
        caminho += QLatin1Char('/');
    return caminho;
}

} // namespace orn
