#pragma once

#include <QString>

namespace orn {

// Small text rules shared by the fiscal documents and their receipts. None of them depends on
// the process locale.
namespace textofiscal {

// Inserts at a fixed position, first filling a shorter text with blanks up to it.
void insereEm(QString& texto, int posicao, const QString& inserido);
// Punctuation at fixed positions, whatever the length: 11 digits give ddd.ddd.ddd-dd and 14
// digits dd.ddd.ddd/dddd-dd.
QString mascaraCPF(QString cpf);
QString mascaraCNPJ(QString cnpj);
// Like C's atoi: leading blanks, an optional sign, then digits; 0 when no digit follows.
int inteiroC(const QString& texto);
// The number its leading digits form; 0 when it does not begin with a digit.
int digitosIniciais(const QString& texto);
// Groups of four characters separated by single blanks, none at the end ("1234 5678 9").
QString emGruposDeQuatro(QString texto);
// Amount with two decimals in the Brazilian form ("1.234,50"), whatever the machine's locale.
QString valorBrasileiro(double valor);
// Amount with two decimals and a decimal point ("1234.50").
QString valorComPonto(double valor);

} // namespace textofiscal

} // namespace orn
