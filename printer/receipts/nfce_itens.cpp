// The NFC-e item table. Every line fills the condensed row exactly: the receipt prints all
// lines joined without line feeds and the printer's own wrapping starts each item on a new row.
#include "printer/receipts/nfce.h"

#include "printer/core/comandos_variante.h"
#include "printer/receipts/texto_fiscal.h"

namespace orn {

namespace {

// Bits of the caller's flags: 0x100 adds the item number column, 0x2 the GTIN column, 0x4 puts the
// figures of each item on a row of their own after the whole description.
constexpr int kComNumero = 0x100;
constexpr int kComGTIN = 0x2;
constexpr int kDescricaoInteira = 0x4;
// In the 64-column layout an item whose cEAN is this text shows its cProd in the code column
// instead.
const QString kSemGTIN = QStringLiteral("SEM GTIN");

// Pads with blanks or cuts to exactly largura characters, so a long text never pushes the next
// column.
QString campo(const QString& texto, int largura) {
    return texto.leftJustified(largura, QLatin1Char(' '), true);
}
QString aDireita(const QString& texto, int largura) {
    return texto.rightJustified(largura, QLatin1Char(' '), true);
}

// Prefix widths: number and GTIN 18, number 12, GTIN 14, neither 8.
QString prefixo64(const ItemNFCe& item, int flags) {
    const bool numero = flags & kComNumero;
    const QString codigo = item.cEAN() == kSemGTIN ? item.cProd() : item.cEAN();
    if (numero && (flags & kComGTIN))
        return campo(item.nItem(), 3) + QLatin1Char(' ') + campo(codigo, 14);
    if (numero)
        return campo(item.nItem(), 3) + QLatin1Char(' ') + campo(item.cProd(), 8);
    if (flags & kComGTIN)
        return campo(codigo, 13) + QLatin1Char(' ');
    return campo(item.cProd(), 7) + QLatin1Char(' ');
}

// Chosen so that prefix, description and its blank make 18+14+1 or 12+20+1 = 33 columns, or
// 14+20+1 or 8+26+1 = 35.
int larguraDescricao64(int flags) {
    if ((flags & kComNumero) && (flags & kComGTIN))
        return 14;
    return (flags & (kComNumero | kComGTIN)) ? 20 : 26;
}

// Integer part, a comma and at most three decimals; a quantity written without decimals
// shows its integer part alone.
QString quantidade64(const QString& qCom) {
    // "2.5000" gives "2,500"; "3" stays "3".
    const int ponto = qCom.indexOf(QLatin1Char('.'));
    if (ponto < 0)
        return qCom;
    return qCom.left(ponto) + QLatin1Char(',') + qCom.mid(ponto + 1).left(3);
}

QString linhaItem64(const ItemNFCe& item, int flags) {
    const bool inteira = flags & kDescricaoInteira;
    QString linha = prefixo64(item, flags);
    if (inteira)
        linha += item.xProd() + QLatin1Char('\n') + QString(35, QLatin1Char(' '));
    else
        linha += campo(item.xProd(), larguraDescricao64(flags)) + QLatin1Char(' ');
    // The quantity field ends at column 40 in every case: 33+7 with the number column, 35+5
    // otherwise and on the second row of a whole description.
    const int larguraQuantidade = ((flags & kComNumero) && !inteira) ? 7 : 5;
    linha += aDireita(quantidade64(item.qCom()), larguraQuantidade) + QLatin1Char(' ');
    linha += campo(item.uCom(), 3);
    // After column 40 come a blank, the unit (3), the unit price (9), a blank and the total (10):
    // 24 more, 64 in all.
    linha += aDireita(textofiscal::valorBrasileiro(item.vUnCom().toDouble()), 9) + QLatin1Char(' ');
    linha += aDireita(DocumentoXML::formataValor(item.vProd()), 10);
    return linha;
}

QString linhaItem56(const ItemNFCe& item, int flags) {
    QString linha;
    if (flags & kComGTIN) {
        if (flags & kComNumero)
            linha += campo(item.nItem(), 3) + QLatin1Char(' ');
        linha += campo(item.cEAN(), 13) + QLatin1Char(' ');
    } else if (flags & kComNumero) {
        linha += campo(item.nItem(), 3) + QLatin1Char(' ') + campo(item.cProd(), 8);
    } else {
        linha += campo(item.cProd(), 7) + QLatin1Char(' ');
    }
    linha += item.xProd();
    // All decimals of qCom are kept here; only the point becomes a comma.
    const QString quantidade = QString(item.qCom()).replace(QLatin1Char('.'), QLatin1Char(','));
    // A description over 13 characters, or flag 0x4, moves the quantity to a new row right-aligned
    // to 34 columns; otherwise it fills the room left before column 34.
    if ((flags & kDescricaoInteira) || item.xProd().size() > 13)
        linha += QLatin1Char('\n') + aDireita(quantidade, 34);
    else
        linha += aDireita(quantidade, 34 - linha.size());
    linha += QLatin1Char(' ') + item.uCom() + QLatin1Char(' ');
    // The unit price is rewritten from its number, while the total passes as written in the XML.
    QString precoUnitario = textofiscal::valorComPonto(item.vUnCom().toDouble());
    QString total = item.vProd();
    linha += aDireita(ComandosVariante::formataValor(precoUnitario), 8);
    linha += QLatin1Char(' ') + aDireita(ComandosVariante::formataValor(total), 9);
    return linha;
}

} // namespace

// Titles laid out for the columns of the matching line layout; any width other than 64 gets the
// 56-column titles.
QString NFCe::cabecalhoItens(int flags, int largura) {
    const bool numero = flags & kComNumero;
    const bool gtin = flags & kComGTIN;
    if (largura == 64) {
        if (numero && gtin)
            return QStringLiteral("N   Codigo        Descricao        Qtde  UN   Vl Unit   Vl Total");
        if (numero)
            return QStringLiteral("N   Codigo  Descricao              Qtde  UN   Vl Unit   Vl Total");
        if (gtin)
            return QStringLiteral("Codigo        Descricao            Qtde  UN   Vl Unit   Vl Total");
        return QStringLiteral("Codigo  Descricao                  Qtde  UN   Vl Unit   Vl Total");
    }
    if (numero && gtin)
        return QStringLiteral("N   Codigo        Descricao   Qtde UN  Vl Unit  Vl Total");
    if (numero)
        return QStringLiteral("N   Codigo  Descricao         Qtde UN  Vl Unit  Vl Total");
    if (gtin)
        return QStringLiteral("Codigo        Descricao       Qtde UN  Vl Unit  Vl Total");
    return QStringLiteral("Codigo  Descricao             Qtde UN  Vl Unit  Vl Total");
}

QString NFCe::linhaItem(const ItemNFCe& item, int flags, int largura) {
    return largura == 64 ? linhaItem64(item, flags) : linhaItem56(item, flags);
}

} // namespace orn
