#include "printer/core/escrever_ler.h"

#include "printer/core/conexao.h"
#include "printer/core/grava_log.h"

#include <QIODevice>

#include <algorithm>

namespace orn {

namespace {

constexpr int kSemProgressoMs = 1500;
constexpr int kEsperaDadosMs = 1500;
constexpr int kBufferUsb = 1024;
// A printer that never stops sending is not waited out: this much is dropped at most.
constexpr qint64 kDescarteMaximo = 64 * 1024;
// Bytes handed to a serial port or socket at a time, each part only once the previous one
// has left: after a failed write at most this much stays queued inside the library.
constexpr qint64 kParte = 16 * 1024;

// `limiteMs`, shortened to what is left before the deadline (0 once it has passed).
int esperaMs(int limiteMs, const QDeadlineTimer& prazo) {
    const qint64 resta = prazo.remainingTime(); // -1 for no deadline
    return resta < 0 ? limiteMs : static_cast<int>(std::min<qint64>(limiteMs, resta));
}

// Waits until the device has handed every byte it buffers to the system; false when a wait
// brings no progress in time.
bool esvazia(QIODevice* dispositivo, const QDeadlineTimer& prazo) {
    while (dispositivo->bytesToWrite() > 0) {
        const int espera = esperaMs(kSemProgressoMs, prazo);
        if (espera <= 0 || !dispositivo->waitForBytesWritten(espera))
            return false;
    }
    return true;
}

} // namespace

int EscreverLer::escrever(const QByteArray& bytes, QDeadlineTimer prazo) {
    if (m_falha != 0)
        return m_falha;
    GravaLog(kComandosEnviados, [&bytes] { return QString::fromLatin1(bytes.toHex().toUpper()); });
    const int resultado = escreveNoLink(bytes, prazo);
    // Nothing to write is refused, but says nothing about the link.
    if (resultado < 1 && !bytes.isEmpty())
        m_falha = resultado;
    return resultado;
}

int EscreverLer::escreveNoLink(const QByteArray& bytes, QDeadlineTimer prazo) {
    if (m_conexao->tipo() == Conexao::kUsb) {
        platform::UsbPrinter* usb = m_conexao->usb();
        if (!usb)
            return kFechada;
        if (bytes.isEmpty())
            return kNadaEscrito;
        const long escritos = usb->write(bytes.constData(), static_cast<std::size_t>(bytes.size()),
                                         esperaMs(kSemProgressoMs, prazo));
        return escritos == bytes.size() ? static_cast<int>(escritos) : kNadaEscrito;
    }
    QIODevice* dispositivo = m_conexao->dispositivo();
    if (!dispositivo || !dispositivo->isOpen())
        return kFechada;
    if (bytes.isEmpty())
        return kNadaEscrito;
    // What an earlier failed write left queued goes first; while it does not leave, nothing
    // new joins it (a query queued behind it would be answered long after its reader gave up).
    if (!esvazia(dispositivo, prazo))
        return kNadaEscrito;
    for (qint64 feito = 0; feito < bytes.size();) {
        const qint64 parte = std::min(kParte, bytes.size() - feito);
        if (dispositivo->write(bytes.constData() + feito, parte) != parte || !esvazia(dispositivo, prazo))
            return kNadaEscrito;
        feito += parte;
    }
    return static_cast<int>(bytes.size());
}

void EscreverLer::descartaPendentes() {
    if (m_conexao->tipo() == Conexao::kUsb) {
        platform::UsbPrinter* usb = m_conexao->usb();
        char buffer[kBufferUsb];
        for (qint64 descartados = 0; usb && descartados < kDescarteMaximo;) {
            const long lidos = usb->read(buffer, sizeof buffer, 0);
            if (lidos <= 0)
                break;
            descartados += lidos;
        }
        return;
    }
    QIODevice* dispositivo = m_conexao->dispositivo();
    if (!dispositivo || !dispositivo->isOpen())
        return;
    // Without an event loop, what the system holds reaches the device only when it is asked
    // to wait; a wait of 0 takes it without waiting.
    for (qint64 descartados = 0; descartados < kDescarteMaximo &&
                                 (dispositivo->bytesAvailable() > 0 || dispositivo->waitForReadyRead(0));)
        descartados += dispositivo->readAll().size();
}

EscreverLer::Resultado EscreverLer::leituraTemporizada(int orcamentoMs, QDeadlineTimer prazo) {
    m_resultado = Resultado{};
    if (m_conexao->tipo() == Conexao::kUsb) {
        platform::UsbPrinter* usb = m_conexao->usb();
        if (!usb) {
            m_resultado.status = kFechada;
            return m_resultado;
        }
        char buffer[kBufferUsb];
        const long lidos = usb->read(buffer, sizeof buffer, esperaMs(orcamentoMs, prazo));
        if (lidos > 0) {
            m_resultado.resposta = QByteArray(buffer, static_cast<int>(lidos));
            m_resultado.status = 0;
        } else if (lidos < 0) {
            m_resultado.status = kFechada;
        }
        return m_resultado;
    }
    QIODevice* dispositivo = m_conexao->dispositivo();
    if (!dispositivo || !dispositivo->isOpen()) {
        m_resultado.status = kFechada;
        return m_resultado;
    }
    if (dispositivo->bytesAvailable() == 0 && !dispositivo->waitForReadyRead(esperaMs(kEsperaDadosMs, prazo)))
        return m_resultado;
    m_resultado.resposta = dispositivo->readAll();
    m_resultado.status = m_resultado.resposta.isEmpty() ? kSemResposta : 0;
    return m_resultado;
}

} // namespace orn
