#include "printer/core/grava_log.h"

#include "printer/core/diretorio_dados.h"
#include "printer/core/linha_log.h"

#include <QDateTime>
#include <QFileInfo>

#include <cstdio>

namespace orn {

void GravaLog(int nivel, const QString& mensagem) {
    const QByteArray caminho = DiretorioDados().toUtf8() + "log_orn.txt";
    if (!QFileInfo::exists(QString::fromUtf8(caminho)))
        return;
    const QByteArray linha = linhaLog(nivel, mensagem, QDateTime::currentDateTime());
    // Text mode, so a Windows build writes CR LF like every other text file there.
    std::FILE* arquivo = std::fopen(caminho.constData(), "a");
    if (!arquivo) {
        std::fputs("Erro ao abrir arquivo!", stdout);
        std::fflush(stdout);
        return;
    }
    std::fwrite(linha.constData(), 1, static_cast<size_t>(linha.size()), arquivo);
    std::fclose(arquivo);
}

void GravaLog(int nivel, const char* mensagem) {
    GravaLog(nivel, QString::fromUtf8(mensagem ? mensagem : ""));
}

} // namespace orn
