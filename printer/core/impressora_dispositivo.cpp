/*
 * Drives the cash drawer, the buzzer, stored images, raw byte exchange and printer identification.
 * The commands follow the inicia, write, finaliza pattern. DirectIO and IdImpressora also read an
 * answer through EscreverLer: they first drop any bytes still waiting, so an older answer is not
 * taken for theirs, and then read within a time budget. IdImpressora reports every outcome as a
 * new[] text, a decimal code when it fails, which the caller frees.
 */
#include "printer/core/impressora.h"

#include "printer/core/comandos.h"
#include "printer/core/escrever_ler.h"
#include "printer/core/parametros_comando.h"

#include <algorithm>
#include <cstring>

namespace orn {

namespace {

constexpr int kOrcamentoDirectIoMs = 500;
constexpr int kOrcamentoIdentificacaoMs = 1500;

// The answer text: bytes up to the first NUL, read as UTF-8, kept as Latin-1 bytes; a
// character beyond Latin-1 ends the text.
QByteArray textoIdentificacao(QByteArray resposta) {
    // Example: the bytes "AB", NUL, "CD" give "AB".
    const int nul = resposta.indexOf('\0');
    if (nul >= 0)
        resposta.truncate(nul);
    QByteArray texto;
    for (const QChar c : QString::fromUtf8(resposta)) {
        if (c.unicode() > 0xFF)
            break;
        texto.append(static_cast<char>(c.unicode()));
    }
    return texto;
}

} // namespace

int Impressora::AbreGavetaTorvin() {
    return comandoSimples("AbreGavetaTorvin", CMD_GAVETA_TORVIN);
}

int Impressora::AbreGaveta(int pino, int tempoInicio, int tempoFim) {
    const Operacao operacao(*this);
    static const char* const kNome = "AbreGaveta";
    if (!inicia(kNome, {textoLog(pino), textoLog(tempoInicio), textoLog(tempoFim)}))
        return kFechada;
    // Pin 0 or 1 becomes the byte 0x30 or 0x31 below; any other pin gives -121, and times outside
    // 0..255 give -122.
    if (pino != 0 && pino != 1)
        return -121;
    if (!entre(tempoInicio, 0, 255) || !entre(tempoFim, 0, 255))
        return -122;
    m_lastResult = escreve(CMD_GAVETA);
    // The counts of both writes are summed. With no failed write, a sum below 1 still gives the
    // general failure, with no result line.
    m_lastResult += escreve(bytesDe({0x30 + pino, tempoInicio, tempoFim}));
    if (const int falha = falhaDeEscrita())
        return falha;
    if (m_lastResult < 1)
        return kFalhaGeral;
    logRetorno(kNome, 0);
    return 0;
}

int Impressora::SinalSonoro(int quantidade, int tempoInicio, int tempoFim) {
    const Operacao operacao(*this);
    static const char* const kNome = "SinalSonoro";
    if (!inicia(kNome, {textoLog(quantidade), textoLog(tempoInicio), textoLog(tempoFim)}))
        return kFechada;
    // The count must be 0..63, or -111 is returned; each time must be 0..25, or -112 is returned.
    if (!entre(quantidade, 0, 63))
        return -111;
    if (!entre(tempoInicio, 0, 25) || !entre(tempoFim, 0, 25))
        return -112;
    comandoComParametros(CMD_SINAL_SONORO, bytesDe({quantidade, tempoInicio, tempoFim}));
    return finaliza(kNome);
}

int Impressora::ImprimeImagemMemoria(const char* chave, int escala) {
    const Operacao operacao(*this);
    static const char* const kNome = "ImprimeImagemMemoria";
    if (!inicia(kNome, {textoLog(chave), textoLog(escala)}))
        return kFechada;
    const auto imprimivel = [](char c) { return c >= 0x20 && c <= 0x7E; };
    // The key's first two bytes must be printable ASCII, 0x20 to 0x7E, and any bytes after them
    // are ignored; the scale is then sent twice.
    if (!chave || std::strlen(chave) < 2 || !imprimivel(chave[0]) || !imprimivel(chave[1]))
        return -131;
    if (escala != 1 && escala != 2)
        return -132;
    comandoComParametros(CMD_IMAGEM_MEMORIA, bytesDe({chave[0], chave[1], escala, escala}));
    return finaliza(kNome);
}

int Impressora::DirectIO(const unsigned char* comando, int tamanhoComando, unsigned char* resposta,
                         int* tamanhoResposta) {
    const Operacao operacao(*this);
    // DirectIO writes no log line and does not use inicia.
    if (conexaoFechada())
        return kFechada;
    // Bad sizes or pointers are refused before anything is sent or stored.
    if (tamanhoComando < 0 || (!comando && tamanhoComando > 0) || !tamanhoResposta || *tamanhoResposta < 0 ||
        (!resposta && *tamanhoResposta > 0))
        return kFalhaGeral;
    // A command with no bytes only collects what the printer sent earlier; any other that
    // wants an answer must not be given one meant for an earlier query.
    if (tamanhoComando > 0 && *tamanhoResposta > 0)
        m_escreverLer->descartaPendentes();
    escreve(QByteArray(reinterpret_cast<const char*>(comando), tamanhoComando));
    if (const int falha = falhaDeEscrita())
        return falha;
    // With a capacity of 0, the bytes are sent but no answer is read, and the general failure is
    // returned.
    if (*tamanhoResposta == 0)
        return kFalhaGeral;
    // The length is cleared first, so a failed read reports 0 bytes stored.
    const int capacidade = *tamanhoResposta;
    *tamanhoResposta = 0;
    const EscreverLer::Resultado lido = m_escreverLer->leituraTemporizada(kOrcamentoDirectIoMs);
    if (lido.status != 0)
        return lido.status;
    // A longer answer is cut to the caller's capacity; the length tells what was stored.
    const int guardados = std::min(capacidade, static_cast<int>(lido.resposta.size()));
    // For example, a capacity of 8 and a 20-byte answer store 8 bytes and set the length to 8.
    std::memcpy(resposta, lido.resposta.constData(), static_cast<size_t>(guardados));
    *tamanhoResposta = guardados;
    return 0;
}

// Always returns 0; the read's status and bytes go to m_readStatus and m_readAnswer for the caller
// to inspect.
int Impressora::leituraTemporizada(int orcamentoMs, QDeadlineTimer prazo) {
    const EscreverLer::Resultado lido = m_escreverLer->leituraTemporizada(orcamentoMs, prazo);
    m_readStatus = lido.status;
    m_readAnswer = lido.resposta;
    return 0;
}

char* Impressora::IdImpressora(int param) {
    const Operacao operacao(*this);
    static const char* const kNome = "IdImpressora";
    logParametros(kNome, {textoLog(param)});
    if (conexaoFechada())
        return textoDoCodigo(kFechada);
    // Indexed by param: 0 and 1 send two selector bytes each, and 2 to 6 send one byte each.
    static const QByteArray kSeletores[] = {bytesDe({0x01, 0x31}), bytesDe({0x02, 0x32}), bytesDe({0x41}),
                                            bytesDe({0x42}),       bytesDe({0x43}),       bytesDe({0x44}),
                                            bytesDe({0x45})};
    if (!entre(param, 0, 6))
        return textoDoCodigo(-402);
    // The budget holds for the whole call, the query's write included.
    const QDeadlineTimer prazo(kOrcamentoIdentificacaoMs);
    m_escreverLer->descartaPendentes();
    // A write that counts no bytes returns the write failure as text.
    if (escreve(CMD_IDENTIFICACAO + kSeletores[param], prazo) < 1)
        return textoDoCodigo(falhaDeEscrita());
    const int resultado = leituraTemporizada(kOrcamentoIdentificacaoMs, prazo);
    if (resultado != 0 || m_readStatus != 0)
        return textoDoCodigo(resultado != 0 ? resultado : m_readStatus);
    const QByteArray texto = textoIdentificacao(m_readAnswer);
    logRetorno(kNome, QString::fromLatin1(texto));
    char* buffer = new char[static_cast<size_t>(texto.size()) + 1];
    // Copying size+1 bytes takes along the NUL that a QByteArray keeps after its data, so the text
    // is terminated inside the buffer.
    std::memcpy(buffer, texto.constData(), static_cast<size_t>(texto.size()) + 1);
    return buffer;
}

} // namespace orn
