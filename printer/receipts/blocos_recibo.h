#pragma once

#include <QString>

namespace orn {

class Impressora;

// Pieces of layout the three fiscal receipts share. Each prints through the printer object's
// own operations, which log themselves; their results are not looked at: once a write fails,
// the printer object sends nothing more for the receipt, which then returns that failure.

// Dashes across the current model's line: its columns for selector 0, else its condensed
// columns; empty for the label printers, which have no text columns.
QString linhaSeparadora(const Impressora& impressora, int seletor);

// ImpressaoTexto of a text given as a string, with size 0.
void imprime(Impressora& impressora, const QString& texto, int alinhamento, int estilo);

// The separator for the printer's column selector, as a plain left-aligned line.
void imprimeSeparador(Impressora& impressora);

// The access key centred in groups of four in `estiloChave`, then its CODE-128 barcode in
// code set C (height 50, module width 2, text below).
void imprimeBlocoChave(Impressora& impressora, const QString& chave, int estiloChave);

} // namespace orn
