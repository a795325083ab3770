/*
 * Text rules for fiscal receipts. CPF and CNPJ masks are built by successive insertions through
 * insereEm, each of which pads a short text first. inteiroC skips blanks and a sign and leaves the
 * digits to digitosIniciais. Amounts use either a fixed Brazilian QLocale or QString::number, so
 * the machine's locale never matters.
 */
#include "printer/receipts/texto_fiscal.h"

#include <QLocale>

namespace orn {

namespace textofiscal {

void insereEm(QString& texto, int posicao, const QString& inserido) {
    if (posicao > texto.size())
        texto = texto.leftJustified(posicao, QLatin1Char(' '));
    texto.insert(posicao, inserido);
}

QString mascaraCPF(QString cpf) {
    // Each position counts the marks already inserted: 7 is six digits plus one dot, and 11 is
    // nine digits plus two marks. "12345" becomes "123.45 ." and then, padded again, ends in "-".
    insereEm(cpf, 3, QStringLiteral("."));
    insereEm(cpf, 7, QStringLiteral("."));
    insereEm(cpf, 11, QStringLiteral("-"));
    return cpf;
}

QString mascaraCNPJ(QString cnpj) {
    insereEm(cnpj, 2, QStringLiteral("."));
    insereEm(cnpj, 6, QStringLiteral("."));
    insereEm(cnpj, 10, QStringLiteral("/"));
    insereEm(cnpj, 15, QStringLiteral("-"));
    return cnpj;
}

int inteiroC(const QString& texto) {
    int i = 0;
    // The blanks are the space and tab through carriage return, the same set C's isspace uses in
    // the C locale.
    while (i < texto.size() && (texto.at(i) == QLatin1Char(' ') ||
                                (texto.at(i) >= QLatin1Char('\t') && texto.at(i) <= QLatin1Char('\r'))))
        ++i;
    bool negativo = false;
    if (i < texto.size() && (texto.at(i) == QLatin1Char('-') || texto.at(i) == QLatin1Char('+')))
        negativo = texto.at(i++) == QLatin1Char('-');
    const int valor = digitosIniciais(texto.mid(i));
    return negativo ? -valor : valor;
}

int digitosIniciais(const QString& texto) {
    long long valor = 0;
    for (const QChar c : texto) {
        // Appending stops once the value passes 100000000. "1234567890123" yields 123456789, and
        // at most 999999999 remains before the next digit. The largest reachable value is
        // 100000000×10+9, which still fits in an int for the cast.
        if (c < QLatin1Char('0') || c > QLatin1Char('9') || valor > 100000000)
            break;
        valor = valor * 10 + (c.unicode() - '0');
    }
    return static_cast<int>(valor);
}

QString emGruposDeQuatro(QString texto) {
    // Each inserted blank shifts the text, hence the steps of 5. "123456789" becomes "1234 56789"
    // and then "1234 5678 9". For "12345678" the second position is 9, which equals the size, so
    // no trailing blank is added.
    for (int posicao = 4; posicao < texto.size(); posicao += 5)
        texto.insert(posicao, QLatin1Char(' '));
    return texto;
}

QString valorBrasileiro(double valor) {
    // Built once, on the first call.
    static const QLocale kBrasil(QLocale::Portuguese, QLocale::Brazil);
    return kBrasil.toString(valor, 'f', 2);
}

QString valorComPonto(double valor) {
    // QString::number ignores the locale and always writes a decimal point.
    return QString::number(valor, 'f', 2);
}

} // namespace textofiscal

} // namespace orn
