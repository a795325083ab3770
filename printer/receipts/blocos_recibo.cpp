/*
 * Prints the layout pieces the receipts share, converting each string to UTF-8 bytes for the
 * printer's text and barcode calls. linhaSeparadora takes its width from the printer's model, and
 * imprimeSeparador passes it the printer's condensed-column selector. imprimeBlocoChave runs key
 * text, a one-line feed, the barcode and another feed, in that order.
 */
#include "printer/receipts/blocos_recibo.h"

#include "printer/core/impressora.h"
#include "printer/receipts/texto_fiscal.h"

namespace orn {

namespace {

constexpr int kCode128 = 8;

} // namespace

QString linhaSeparadora(const Impressora& impressora, int seletor) {
    const ModeloImpressora& modelo = impressora.modelo();
    const int colunas = seletor != 0 ? modelo.columnsCondensed : modelo.columns;
    // A model with 48 columns gives 48 dashes; zero columns gives the empty string.
    return colunas > 0 ? QString(colunas, QLatin1Char('-')) : QString();
}

void imprime(Impressora& impressora, const QString& texto, int alinhamento, int estilo) {
    impressora.ImpressaoTexto(texto.toUtf8().constData(), alinhamento, estilo, 0);
}

void imprimeSeparador(Impressora& impressora) {
    imprime(impressora, linhaSeparadora(impressora, impressora.condensedColumns()), 0, 0);
}

void imprimeBlocoChave(Impressora& impressora, const QString& chave, int estiloChave) {
    imprime(impressora, textofiscal::emGruposDeQuatro(chave), 1, estiloChave);
    impressora.AvancaPapel(1);
    impressora.ImpressaoCodigoBarras(kCode128, (QStringLiteral("{C") + chave).toUtf8().constData(), 50, 2, 4);
    impressora.AvancaPapel(1);
}

} // namespace orn
