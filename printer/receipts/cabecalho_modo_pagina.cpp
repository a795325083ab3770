// The page-mode header: the logo stored in the printer under key "00" on the left and the
// issuer's text beside it, composed as one page.
#include "printer/receipts/documento_xml.h"

#include "printer/core/comandos.h"
#include "printer/core/impressora.h"

#include <QDebug>

namespace orn {

namespace {

// ESC W parameters: x, y, width, height, each low byte first.
QByteArray areaImpressao(int x, int y, int largura, int altura) {
    QByteArray parametros;
    for (const int valor : {x, y, largura, altura}) {
        parametros.append(static_cast<char>(valor & 0xFF));
        parametros.append(static_cast<char>((valor >> 8) & 0xFF));
    }
    return parametros;
}

// The stored graphic "00" at scale 1 x 1.
const QByteArray kImprimeLogo = CMD_IMAGEM_MEMORIA + QByteArrayLiteral("\x30\x30\x01\x01");

} // namespace

void DocumentoXML::cabecalhoModoPagina(const QString& texto, int modo, Impressora& impressora) {
    qDebug().noquote() << texto;
    impressora.escreve(CMD_MODO_PAGINA);
    impressora.escreve(CMD_AREA_IMPRESSAO);
    impressora.escreve(areaImpressao(0, 0, 225, 256));
    impressora.escreve(CMD_CANCELA_PAGINA);
    impressora.escreve(CMD_DIRECAO[0]);
    if (modo == 1) {
        // The sale and cancellation receipts move the logo 35 dots right.
        impressora.escreve(CMD_POSICAO_HORIZONTAL);
        impressora.escreve(QByteArrayLiteral("\x23\x00"));
    }
    impressora.escreve(kImprimeLogo);
    impressora.escreve(CMD_AREA_IMPRESSAO);
    impressora.escreve(areaImpressao(225, 10, 366, 256));
    impressora.escreve(CMD_FONTE_B);
    // Latin-1 is the printer's code table; what it cannot hold becomes "?".
    impressora.escreve(texto.toLatin1());
    impressora.escreve(CMD_IMPRIME_PAGINA);
    impressora.escreve(CMD_MODO_PADRAO);
}

} // namespace orn
