/*
 * Writes the variant model's barcode and QR commands through a write worker it does not own, and
 * formats money text. qrCode rejects bad input, then writes header, parameters, length and data in
 * that order, logging entry and success. codigoBarras writes a prefix with one length byte before
 * the data. Both keep the data write's result in m_lastResult.
 */
#include "printer/core/comandos_variante.h"

#include "printer/core/comandos.h"
#include "printer/core/escrever_ler.h"
#include "printer/core/grava_log.h"
#include "printer/core/impressora.h"
#include "printer/core/parametros_comando.h"

namespace orn {

int ComandosVariante::escreve(const QByteArray& bytes) {
    // -4 matches EscreverLer::kFechada, so a missing worker reads the same as a closed link.
    return m_escreverLer ? m_escreverLer->escrever(bytes) : -4;
}

int ComandosVariante::codigoBarras(const QByteArray& dados) {
    m_tamanho = dados.size();
    escreve(QByteArrayLiteral("\x1D\x6B\x49") + umByte(m_tamanho));
    m_lastResult = escreve(dados);
    return m_lastResult;
}

int ComandosVariante::qrCode(const char* dados, int tamanho, int nivelCorrecao) {
    // An early return leaves -9999 here, never an earlier call's result.
    m_lastResult = -9999;
    // This feed is written before any check, so even rejected input advances the paper one line.
    escreve(CMD_AVANCO_LINHA);
    m_texto = QString::fromUtf8(dados ? dados : "");
    GravaLog(kFuncao, QStringLiteral("ImpressaoQRCodeBema. PARAMETROS:%1,%2,%3")
                          .arg(m_texto, QString::number(tamanho), QString::number(nivelCorrecao)));
    const QByteArray bytes = m_texto.toUtf8();
    // k counts UTF-8 bytes, not characters: "ção" gives 5.
    const int k = bytes.size();
    if (k == 0)
        return -53;
    if (k > Impressora::kMaiorQrCode)
        return Impressora::kQrTamanhoInvalido;
    if (tamanho < 1 || tamanho > 6)
        return -51;
    // Levels 1 to 4 become 10, 14, 17 and 20. Any other level becomes level + 9, so 0 or below
    // fails with -52, while 5 gives 14 and 6 gives 15.
    int correcao = nivelCorrecao + 9;
    switch (nivelCorrecao) {
    case 1:
        correcao = 10;
        break;
    case 2:
        correcao = 14;
        break;
    case 3:
        correcao = 17;
        break;
    case 4:
        correcao = 20;
        break;
    default:
        break;
    }
    if (correcao < 10)
        return -52;
    escreve(CMD_QR_BEMA);
    // For example, size 3, level 2 and 10 data bytes send 6, 14, 1, then doisBytes(13).
    escreve(bytesDe({2 * tamanho, correcao, 1}) + doisBytes(k + 3));
    m_lastResult = escreve(bytes);
    escreve(CMD_AVANCO_LINHA);
    // Any positive data-write result becomes 0. The result of the trailing feed is not consulted.
    if (m_lastResult > 0) {
        GravaLog(kFuncao, QStringLiteral("ImpressaoQRCodeBEMA. RETORNO:0"));
        return 0;
    }
    return m_lastResult;
}

QString ComandosVariante::formataValor(QString& valor) {
    valor.replace(QLatin1Char('.'), QLatin1Char(','));
    // "1234567.89" becomes "1234567,89", then "1234.567,89", and the second check runs on that
    // lengthened copy: it gives "1.234.567,89".
    QString copia = valor;
    if (copia.size() > 6)
        copia.insert(copia.size() - 6, QLatin1Char('.'));
    if (copia.size() > 10)
        copia.insert(copia.size() - 10, QLatin1Char('.'));
    return copia;
}

} // namespace orn
