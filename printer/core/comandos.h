/*
 * Each entry is a single object shared by every file that includes this header, because an inline
 * const variable has one definition program-wide. Many entries contain zero bytes, and
 * QByteArrayLiteral keeps them as data instead of ending the string there, so each size counts
 * every byte written between the quotes.
 */
#pragma once

// The fixed ESC/POS byte strings the printer library sends. A sender either sends an entry
// unchanged or follows it with parameter bytes of its own; where one byte must differ it sends
// a changed copy.

#include <QByteArray>

#include <array>

namespace orn {

inline const QByteArray CMD_INICIALIZA = QByteArrayLiteral("\x1B\x40");
// This and the other two-byte entries below hold only a command's leading bytes, with no value of
// their own. The sender appends the value bytes.
inline const QByteArray CMD_TAMANHO_FONTE = QByteArrayLiteral("\x1D\x21");
// The bold pair differs only in its last byte, so a sender needing a computed state can copy
// either entry and change that one byte.
inline const QByteArray CMD_NEGRITO_ON = QByteArrayLiteral("\x1B\x45\x01");
inline const QByteArray CMD_NEGRITO_OFF = QByteArrayLiteral("\x1B\x45\x00");
// These three entries share their first two bytes and differ only in the last one. Each carries a
// whole final byte of its own rather than a flag to combine with the others.
inline const QByteArray CMD_SUBLINHADO = QByteArrayLiteral("\x1B\x21\x80");
inline const QByteArray CMD_FONTE_B = QByteArrayLiteral("\x1B\x21\x01");
inline const QByteArray CMD_FONTE_A = QByteArrayLiteral("\x1B\x21\x00");
inline const QByteArray CMD_REVERSO_ON = QByteArrayLiteral("\x1D\x42\x01");
inline const QByteArray CMD_REVERSO_OFF = QByteArrayLiteral("\x1D\x42\x00");
// CMD_ESPACAMENTO_40 is CMD_ESPACAMENTO with one value byte already appended.
inline const QByteArray CMD_ESPACAMENTO_40 = QByteArrayLiteral("\x1B\x33\x28");
inline const QByteArray CMD_ESPACAMENTO = QByteArrayLiteral("\x1B\x33");
inline const QByteArray CMD_ALINHAMENTO = QByteArrayLiteral("\x1B\x61");
inline const QByteArray CMD_TABELA_CARACTERES = QByteArrayLiteral("\x1B\x74");
inline const QByteArray CMD_CORTE = QByteArrayLiteral("\x1D\x56\x00");
inline const QByteArray CMD_SINAL_SONORO = QByteArrayLiteral("\x1B\x28\x41\x05\x00\x61\x64");
inline const QByteArray CMD_ALTURA_BARRAS = QByteArrayLiteral("\x1D\x68");
inline const QByteArray CMD_LARGURA_BARRAS = QByteArrayLiteral("\x1D\x77");
inline const QByteArray CMD_POSICAO_HRI = QByteArrayLiteral("\x1D\x48");
// CMD_HRI_NENHUM is CMD_POSICAO_HRI followed by a zero byte.
inline const QByteArray CMD_HRI_NENHUM = QByteArrayLiteral("\x1D\x48\x00");
// The correction and size entries are identical except for their last byte. CMD_QR_IMPRIME needs
// nothing appended.
inline const QByteArray CMD_QR_CORRECAO = QByteArrayLiteral("\x1D\x28\x6B\x03\x00\x31\x45");
inline const QByteArray CMD_QR_TAMANHO = QByteArrayLiteral("\x1D\x28\x6B\x03\x00\x31\x43");
inline const QByteArray CMD_QR_IMPRIME = QByteArrayLiteral("\x1D\x28\x6B\x03\x00\x31\x51\x30");
inline const QByteArray CMD_QR_VARIANTE_CONFIGURA = QByteArrayLiteral("\x1D\x6F\x00\x03\x00\x02");
inline const QByteArray CMD_QR_VARIANTE_DADOS = QByteArrayLiteral("\x1D\x6B\x0B\x48\x41\x2C");
// ComandosVariante::qrCode writes this header first, then its size, level and length bytes, then
// the data.
inline const QByteArray CMD_QR_BEMA = QByteArrayLiteral("\x1D\x6B\x51\x00");
// CMD_GAVETA_TORVIN begins with CMD_GAVETA's two bytes and carries three fixed bytes after them.
inline const QByteArray CMD_GAVETA_TORVIN = QByteArrayLiteral("\x1B\x70\x30\x64\x64");
inline const QByteArray CMD_GAVETA = QByteArrayLiteral("\x1B\x70");
// qrCode writes this single byte once before its checks and once after the data.
inline const QByteArray CMD_AVANCO_LINHA = QByteArrayLiteral("\x0A");
inline const QByteArray CMD_STATUS_AUTOMATICO_OFF = QByteArrayLiteral("\x1D\x61\x00");
inline const QByteArray CMD_STATUS_TEMPO_REAL = QByteArrayLiteral("\x10\x04\x01");
inline const QByteArray CMD_IMAGEM_MEMORIA = QByteArrayLiteral("\x1D\x28\x4C\x06\x00\x30\x45");
inline const QByteArray CMD_IMPRIME_PAGINA = QByteArrayLiteral("\x1B\x0C");
// CMD_IMPRIME_PAGINA_PADRAO is the last byte of CMD_IMPRIME_PAGINA on its own.
inline const QByteArray CMD_IMPRIME_PAGINA_PADRAO = QByteArrayLiteral("\x0C");
inline const QByteArray CMD_MODO_PAGINA = QByteArrayLiteral("\x1B\x4C");
inline const QByteArray CMD_MODO_PADRAO = QByteArrayLiteral("\x1B\x53");
// Element i ends in byte i. An index must stay within 0..3, because std::array's operator[] does
// no bounds check.
inline const std::array<QByteArray, 4> CMD_DIRECAO{
    QByteArrayLiteral("\x1B\x54\x00"), QByteArrayLiteral("\x1B\x54\x01"), QByteArrayLiteral("\x1B\x54\x02"),
    QByteArrayLiteral("\x1B\x54\x03")};
inline const QByteArray CMD_POSICAO_VERTICAL = QByteArrayLiteral("\x1D\x24");
inline const QByteArray CMD_POSICAO_HORIZONTAL = QByteArrayLiteral("\x1B\x24");
inline const QByteArray CMD_CANCELA_PAGINA = QByteArrayLiteral("\x18");
inline const QByteArray CMD_AREA_IMPRESSAO = QByteArrayLiteral("\x1B\x57");
// CMD_NOME_IMPRESSORA is this entry plus one more byte.
inline const QByteArray CMD_IDENTIFICACAO = QByteArrayLiteral("\x1D\x49");

// The two queries of the model check: transmit printer name, and the label printers' ~HI.
inline const QByteArray CMD_NOME_IMPRESSORA = QByteArrayLiteral("\x1D\x49\x43");
// Conexao::verificaModelo sends this query only when the requested model equals its one label
// model name.
inline const QByteArray CMD_IDENTIFICACAO_ETIQUETA = QByteArrayLiteral("\x7E\x48\x49");

} // namespace orn
