#pragma once

#include <QString>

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

} // namespace orn
