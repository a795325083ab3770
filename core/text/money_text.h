#pragma once

#include "core/text/exact_decimal.h"

#include <QString>

// Money in the pt_BR currency form: "." between groups of three digits, "," before exactly two
// decimals, rounded half away from zero on the decimal value (2.675 gives 2,68). A negative amount
// puts its "-" before everything else. NaN and the infinities, which no backend amount should be,
// are written "NaN" and "Infinity" in place of the digits rather than failing.

// The pt_BR currency form with an empty symbol, which begins with a no-break space (U+00A0):
// 1234.5 gives "\u00A01.234,50", -5 gives "-\u00A05,00".
QString currencyText(double amount);

// "R$", a no-break space and the amount: "R$\u00A01.234,50"; a negative amount "-R$\u00A05,00".
QString moneyText(double amount);
QString moneyText(Money amount);

// "R$" written directly before the currency form (the cashier position): "R$\u00A01.234,50";
// a negative amount "R$-\u00A05,00".
QString moneyTextJoined(double amount);

// "R$ " (a blank) before the currency form (the sale detail): "R$ \u00A01.234,50".
QString moneyTextSpaced(double amount);
