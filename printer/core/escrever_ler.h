#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QtGlobal>

namespace orn {

class Conexao;

// Moves bytes between the library and the printer over one open connection. Writes and reads
// both run on the caller's thread; a read is a wait bounded by the reader's budget, so a
// silent printer costs at most that budget and no thread is ever stopped by force.
//
// A byte counts as written only once the link took it. A write that makes no progress for
// 1.5 s, or that is still unfinished when the caller's deadline passes, fails with -44; from
// then on every write of the same operation fails at once with that result and sends
// nothing, until the printer object starts its next operation (esqueceFalha).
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
    // written; -4 on a closed link; -44 when the link did not take them all in time or
    // nothing was given. After a failed write, returns that failure without logging or
    // sending anything.
    int escrever(const QByteArray& bytes, QDeadlineTimer prazo = QDeadlineTimer(QDeadlineTimer::Forever));

    // The failure of the current operation's first failed write, or 0.
    int falha() const { return m_falha; }
    // Starts a new operation: writes are tried again.
    void esqueceFalha() { m_falha = 0; }

    // Drops whatever the printer sent that nobody read, such as an answer that came after its
    // reader gave up: called before a query, so that its read sees only the answer to it.
    void descartaPendentes();

    // Reads one answer, within `orcamentoMs` and before `prazo`. Serial and TCP: waits up to
    // 1500 ms for the first bytes, then takes everything available at once. USB: waits for
    // one read of at most 1024 bytes.
    Resultado leituraTemporizada(int orcamentoMs,
                                 QDeadlineTimer prazo = QDeadlineTimer(QDeadlineTimer::Forever));

    // The result of the last read.
    const Resultado& resultado() const { return m_resultado; }

private:
    int escreveNoLink(const QByteArray& bytes, QDeadlineTimer prazo);

    Conexao* m_conexao;
    Resultado m_resultado;
    int m_falha = 0;
};

} // namespace orn
