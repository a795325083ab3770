/*
 * Validates and sends barcodes and QR codes. Each export logs its parameters, checks the link and
 * then each range in a fixed order, returning the first error code, and only after that writes.
 * The model id picks the byte sequence: kModeloDialetoProprio hands the data to a freshly made
 * ComandosVariante, kModeloQrProprio uses its own QR commands, and kModeloSemHri sends no text
 * under the bars. Results pass through finaliza, so a failed write is reported ahead of a byte
 * count.
 */
#include "printer/core/impressora.h"

#include "printer/core/comandos.h"
#include "printer/core/comandos_variante.h"
#include "printer/core/parametros_comando.h"

#include <algorithm>
#include <cstring>

namespace orn {

namespace {

constexpr int kModeloDialetoProprio = 7;
constexpr int kModeloQrProprio = 3;
constexpr int kModeloSemHri = 9;
constexpr int kDadosInvalidos = -65;
constexpr int kMaiorComprimento = 255;

bool digito(char c) {
    return c >= '0' && c <= '9';
}

bool soDigitos(const QByteArray& d) {
    return std::all_of(d.begin(), d.end(), digito);
}

bool seteBits(const QByteArray& d) {
    return std::all_of(d.begin(), d.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool inicioCodabar(char c) {
    return QByteArrayLiteral("ABCDabcd").contains(c);
}

bool code128SetC(const QByteArray& d) {
    return d.startsWith("{C");
}

// Whether `d` is valid data for barcode type `tipo`. The one-byte length of GS k bounds
// every type; "{C" data must be pairs of digits, since they are packed two per byte.
bool dadosValidos(int tipo, const QByteArray& d, bool dialetoProprio) {
    // Data longer than 255 bytes cannot be counted in the header's one-byte length, so it fails
    // for every type before the type is looked at.
    if (d.size() > kMaiorComprimento)
        return false;
    const int n = d.size();
    switch (tipo) {
    case 0:
        return (n == 11 || n == 12) && soDigitos(d);
    case 1:
        return (n == 11 || n == 12) && soDigitos(d) && d.front() == '0';
    case 2:
        return (n == 12 || n == 13) && soDigitos(d);
    case 3:
        return (n == 7 || n == 8) && soDigitos(d);
    case 4:
        // Any byte from ':' to '@' is refused.
        return n >= 1 && std::none_of(d.begin(), d.end(), [](char c) { return c >= 0x3A && c <= 0x40; });
    case 5:
        return n > 0 && n % 2 == 0 && soDigitos(d);
    case 6: // start character, at least one data character, stop character
        return n >= 3 && inicioCodabar(d.front()) && inicioCodabar(d.back()) &&
               std::all_of(d.begin() + 1, d.end() - 1,
                           [](char c) { return digito(c) || QByteArrayLiteral("$+-./:").contains(c); });
    case 7:
        return n >= 1 && seteBits(d);
    default:
        // For type 8, the kModeloDialetoProprio model takes the data as it is. The other models
        // need a "{A", "{B" or "{C" prefix followed by 7-bit bytes; for example, "{C1234" passes,
        // while "{C123" fails because its digit count is odd.
        if (dialetoProprio)
            return true;
        if (!(d.startsWith("{A") || d.startsWith("{B") || d.startsWith("{C")) || !seteBits(d.mid(2)))
            return false;
        return !code128SetC(d) || (d.mid(2).size() % 2 == 0 && soDigitos(d.mid(2)));
    }
}

QByteArray cabecalhoBarras(int tipo, int n) {
    // The type is added to 65, so type 0 gives 65 and type 8 gives 73; `n` is the count of data
    // bytes that follow.
    return QByteArrayLiteral("\x1D\x6B") + bytesDe({65 + tipo, n});
}

} // namespace

int Impressora::ImpressaoCodigoBarras(int tipo, const char* dados, int altura, int largura, int HRI) {
    const Operacao operacao(*this);
    static const char* const kNome = "ImpressaoCodigoBarras";
    m_lastResult = kFalhaGeral;
    logParametros(kNome,
                  {textoLog(tipo), textoLog(dados), textoLog(altura), textoLog(largura), textoLog(HRI)});
    if (conexaoFechada())
        return kFechada;
    // The ranges are checked in this order and the first miss returns: type -64, height -61, width
    // -62, HRI position -63, and then data -65.
    if (!entre(tipo, 0, 8))
        return -64;
    if (!entre(altura, 1, 255))
        return -61;
    if (!entre(largura, 1, 6))
        return -62;
    if (!entre(HRI, 1, 4))
        return -63;
    const QByteArray bytes(dados ? dados : "");
    if (!dadosValidos(tipo, bytes, m_modelId == kModeloDialetoProprio))
        return kDadosInvalidos;
    escreve(CMD_ALTURA_BARRAS + umByte(altura));
    escreve(CMD_LARGURA_BARRAS + umByte(largura));
    if (m_modelId == kModeloDialetoProprio) {
        // Each call makes a new ComandosVariante over the current writer, replacing any earlier
        // one.
        m_variante = std::make_unique<ComandosVariante>(m_escreverLer.get());
        m_lastResult = m_variante->codigoBarras(bytes);
        return finaliza(kNome);
    }
    escreve(m_modelId == kModeloSemHri ? CMD_HRI_NENHUM : CMD_POSICAO_HRI + umByte(HRI));
    if (!code128SetC(bytes)) {
        escreve(cabecalhoBarras(tipo, bytes.size()));
        m_lastResult = escreve(bytes);
        return finaliza(kNome);
    }
    // With "{C", each digit pair travels as one byte. For "{C123456", which has 8 bytes, the
    // header counts (8+2)/2 = 5: the two prefix bytes plus the three pair bytes 12, 34 and 56.
    escreve(cabecalhoBarras(tipo, (bytes.size() + 2) / 2));
    escreve(QByteArrayLiteral("{C"));
    for (int i = 2; i + 1 < bytes.size(); i += 2)
        m_lastResult = escreve(umByte(bytes.mid(i, 2).toInt()));
    return finaliza(kNome);
}

int Impressora::ImpressaoQRCode(const char* dados, int tamanho, int nivelCorrecao) {
    const Operacao operacao(*this);
    static const char* const kNome = "ImpressaoQRCode";
    m_lastResult = kFalhaGeral;
    logParametros(kNome, {textoLog(dados), textoLog(tamanho), textoLog(nivelCorrecao)});
    if (conexaoFechada())
        return kFechada;
    // For this model the variant gets the raw arguments before any range check, and its result is
    // returned without going through finaliza.
    if (m_modelId == kModeloDialetoProprio) {
        m_variante = std::make_unique<ComandosVariante>(m_escreverLer.get());
        m_lastResult = m_variante->qrCode(dados, tamanho, nivelCorrecao);
        return m_lastResult;
    }
    if (!entre(tamanho, 1, 6))
        return -51;
    if (!entre(nivelCorrecao, 1, 4))
        return -52;
    if (!dados || !*dados)
        return -53;
    if (m_modelId == kModeloQrProprio) {
        // strlen counts bytes, so the limit applies to the caller's bytes exactly as given.
        if (std::strlen(dados) > static_cast<std::size_t>(kMaiorQrCode))
            return kQrTamanhoInvalido;
        // Levels 1 to 4 map to the letters L, M, Q and H.
        m_lastResult = qrCodeModelo3(QByteArray(dados), tamanho, "LMQH"[nivelCorrecao - 1]);
        return m_lastResult;
    }
    // Longer data would also wrap the two-byte length of the store command below.
    const QByteArray bytes = textoLog(dados).toUtf8();
    if (bytes.size() > kMaiorQrCode)
        return kQrTamanhoInvalido;
    escreve(CMD_QR_TAMANHO + umByte(tamanho));
    // Level 1 becomes 48 and level 4 becomes 51.
    escreve(CMD_QR_CORRECAO + umByte(47 + nivelCorrecao));
    // The two-byte length counts the three bytes after it plus the data: 100 bytes of data give
    // 103.
    escreve(QByteArrayLiteral("\x1D\x28\x6B") + doisBytes(bytes.size() + 3) +
            QByteArrayLiteral("\x31\x50\x30"));
    m_lastResult = escreve(bytes);
    escreve(CMD_QR_IMPRIME);
    escreve(CMD_AVANCO_LINHA);
    return finaliza(kNome);
}

// Puts the size and the level letter into byte 3 of the two command templates, sends the data with
// a trailing NUL, and then feeds one line. AvancaPapel returning 0 means every write went through;
// otherwise the first failed write, or the general failure, is returned.
int Impressora::qrCodeModelo3(const QByteArray& dados, int tamanho, char nivel) {
    QByteArray configura = CMD_QR_VARIANTE_CONFIGURA;
    configura[3] = static_cast<char>(tamanho & 0xFF);
    QByteArray cabecalho = CMD_QR_VARIANTE_DADOS;
    cabecalho[3] = nivel;
    escreve(configura);
    escreve(cabecalho);
    escreve(dados + QByteArray(1, '\0'));
    if (AvancaPapel(1) == 0)
        return 0;
    const int falha = falhaDeEscrita();
    return falha != 0 ? falha : kFalhaGeral;
}

} // namespace orn
