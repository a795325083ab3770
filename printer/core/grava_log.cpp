#include "printer/core/grava_log.h"

#include "printer/core/diretorio_dados.h"
#include "printer/core/linha_log.h"

#include <QDateTime>

#include <sys/stat.h>

#include <cstdio>

namespace orn {

namespace {

// Plain values only: a thread-local with a destructor would keep the library from unloading.
thread_local int t_profundidade = 0;
thread_local QByteArray* t_caminho = nullptr; // the log file's path, once looked up in the scope

QByteArray caminhoDoLog() {
    if (t_profundidade == 0)
        return DiretorioDados().toUtf8() + "log_orn.txt";
    if (!t_caminho)
        t_caminho = new QByteArray(DiretorioDados().toUtf8() + "log_orn.txt");
    return *t_caminho;
}

// The log file's path when it exists (existence only, like the rest of the library never
// asking for access rights), else empty: logging is off.
QByteArray arquivoDeLog() {
    QByteArray caminho = caminhoDoLog();
    struct stat estado {};
    return ::stat(caminho.constData(), &estado) == 0 ? caminho : QByteArray();
}

void gravaLinha(const QByteArray& caminho, int nivel, const QString& mensagem) {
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

} // namespace

EscopoLog::EscopoLog() {
    ++t_profundidade;
}

EscopoLog::~EscopoLog() {
    if (--t_profundidade == 0) {
        delete t_caminho;
        t_caminho = nullptr;
    }
}

void GravaLog(int nivel, const QString& mensagem) {
    const QByteArray caminho = arquivoDeLog();
    if (!caminho.isEmpty())
        gravaLinha(caminho, nivel, mensagem);
}

void GravaLog(int nivel, const char* mensagem) {
    const QByteArray caminho = arquivoDeLog();
    if (!caminho.isEmpty())
        gravaLinha(caminho, nivel, QString::fromUtf8(mensagem ? mensagem : ""));
}

void GravaLog(int nivel, const std::function<QString()>& mensagem) {
    const QByteArray caminho = arquivoDeLog();
    if (!caminho.isEmpty())
        gravaLinha(caminho, nivel, mensagem());
}

} // namespace orn
