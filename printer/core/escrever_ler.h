#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace orn {

class Conexao;

// Moves bytes between the library and the printer over one open connection. Writes and reads
// both run on the caller's thread; a read is a wait bounded by the reader's budget, so a
// silent printer costs at most that budget and no thread is ever stopped by force.
class EscreverLer final {
public:
    static constexpr int kSemResposta = -81;
    static constexpr int kFechada = -4;
    static constexpr int kNadaEscrito = -44;

    // What the last read gave: `status` 0 with the answer bytes, -81 nothing arrived in time,
    // -4 the device is missing or closed.
    struct Resultado {
        int status = kSemResposta;
        QByteArray resposta;
    };

    explicit EscreverLer(Conexao* conexao) : m_conexao(conexao) {}
    Q_DISABLE_COPY_MOVE(EscreverLer)

    // Logs the bytes (level 1, upper-case hexadecimal) and writes them all. Returns the number
    // written; -4 on a closed link; -44 when nothing was accepted (an empty string included);
    // below 1 for a failed USB write.
    int escrever(const QByteArray& bytes);

    // Reads one answer. Serial and TCP: waits up to 1500 ms for the first bytes, then takes
    // everything available at once. USB: waits up to `orcamentoMs` for one read of at most
    // 1024 bytes.
    Resultado leituraTemporizada(int orcamentoMs);

    // The result of the last read.
    const Resultado& resultado() const { return m_resultado; }

private:
    Conexao* m_conexao;
    Resultado m_resultado;
};

} // namespace orn
