#include "printer/core/escrever_ler.h"

#include "printer/core/conexao.h"
#include "printer/core/grava_log.h"

#include <QElapsedTimer>
#include <QIODevice>

namespace orn {

namespace {

constexpr int kEsperaEscritaMs = 250;
constexpr int kEsperaEscritaUsbMs = 1500;
constexpr int kEsperaDadosMs = 1500;
constexpr int kBufferUsb = 1024;

// Pushes out what the device still buffers, bounded by a budget that grows with the size.
void esvazia(QIODevice* dispositivo, qint64 tamanho) {
    QElapsedTimer relogio;
    relogio.start();
    const qint64 orcamento = kEsperaEscritaMs + tamanho / 8;
    while (dispositivo->bytesToWrite() > 0 && relogio.elapsed() < orcamento) {
        if (!dispositivo->waitForBytesWritten(kEsperaEscritaMs))
            break;
    }
}

} // namespace

int EscreverLer::escrever(const QByteArray& bytes) {
    GravaLog(kComandosEnviados, [&bytes] { return QString::fromLatin1(bytes.toHex().toUpper()); });
    if (m_conexao->tipo() == Conexao::kUsb) {
        platform::UsbPrinter* usb = m_conexao->usb();
        if (!usb)
            return kFechada;
        if (bytes.isEmpty())
            return kNadaEscrito;
        const long escritos =
            usb->write(bytes.constData(), static_cast<std::size_t>(bytes.size()), kEsperaEscritaUsbMs);
        if (escritos < 0)
            return static_cast<int>(escritos);
        return escritos == 0 ? kNadaEscrito : static_cast<int>(escritos);
    }
    QIODevice* dispositivo = m_conexao->dispositivo();
    if (!dispositivo || !dispositivo->isOpen())
        return kFechada;
    const qint64 escritos = bytes.isEmpty() ? 0 : dispositivo->write(bytes);
    if (escritos <= 0)
        return kNadaEscrito;
    esvazia(dispositivo, escritos);
    return static_cast<int>(escritos);
}

EscreverLer::Resultado EscreverLer::leituraTemporizada(int orcamentoMs) {
    m_resultado = Resultado{};
    if (m_conexao->tipo() == Conexao::kUsb) {
        platform::UsbPrinter* usb = m_conexao->usb();
        if (!usb) {
            m_resultado.status = kFechada;
            return m_resultado;
        }
        char buffer[kBufferUsb];
        const long lidos = usb->read(buffer, sizeof buffer, orcamentoMs);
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
    if (dispositivo->bytesAvailable() == 0 && !dispositivo->waitForReadyRead(kEsperaDadosMs))
        return m_resultado;
    m_resultado.resposta = dispositivo->readAll();
    m_resultado.status = m_resultado.resposta.isEmpty() ? kSemResposta : 0;
    return m_resultado;
}

} // namespace orn
