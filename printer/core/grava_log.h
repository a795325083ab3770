#pragma once

#include <QString>

#include <functional>

namespace orn {

// Log levels of the library's log lines.
enum NivelLog : int {
    kComandosEnviados = 1, // bytes sent to the printer
    kFuncao = 2,           // parameters and results of the exported operations
    kInfo = 3,             // information and failures
};

// Appends one line to "log_orn.txt" in the data folder when that file exists; the library
// never creates it, so its presence switches logging on and off at the next line. A null
// message counts as empty; invalid UTF-8 becomes U+FFFD. When the file exists but cannot be
// opened, "Erro ao abrir arquivo!" goes to standard output. Never fails, never throws.
void GravaLog(int nivel, const char* mensagem);
void GravaLog(int nivel, const QString& mensagem);
// The same, for messages costly to build: `mensagem` is called only when the line is written.
void GravaLog(int nivel, const std::function<QString()>& mensagem);

// Marks one exported call on this thread: while the outermost one lives, the data folder is
// looked up once, at its first line, instead of for every line (a receipt writes hundreds).
// The log file's presence is still checked for every line. Nested scopes share the outer one.
class EscopoLog final {
public:
    EscopoLog();
    ~EscopoLog();
    Q_DISABLE_COPY_MOVE(EscopoLog)
};

} // namespace orn
