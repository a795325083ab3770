/*
 * Writes doubles in the pt_BR money form. groupedDigits rounds the magnitude to two decimals and
 * groups its digits, and isNegative reads the sign from the same rounding. The public functions
 * join the sign, the symbol and a no-break space around those digits, each in its own order.
 */
#include "core/text/money_text.h"

#include "core/text/decimal_text.h"

#include <cmath>

namespace {

const QString kSymbol = QStringLiteral("R$");
constexpr QChar kNoBreakSpace(0x00A0);

// "1.234,50" for 1234.5, without sign; "NaN" and "Infinity" for the values that have no digits.
QString groupedDigits(double amount) {
    if (!std::isfinite(amount))
        return shortestDecimalQText(std::fabs(amount));
    const std::string rounded = roundedDecimalText(amount < 0 ? -amount : amount, 2);
    const std::size_t point = rounded.find('.');
    const std::string whole = rounded.substr(0, point);
    QString text;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A dot goes before each digit that has a multiple of three digits after it, so "1234"
        // gives "1.234".
        if (i > 0 && (whole.size() - i) % 3 == 0)
            text += QLatin1Char('.');
        text += QLatin1Char(whole[i]);
    }
    return text + QLatin1Char(',') + QString::fromStdString(rounded.substr(point + 1));
}

bool isNegative(double amount) {
    // The sign is taken from the rounded text, not from the double's own sign bit.
    return roundedDecimalText(amount, 2).front() == '-';
}

} // namespace

QString currencyText(double amount) {
    return (isNegative(amount) ? QStringLiteral("-") : QString()) + kNoBreakSpace + groupedDigits(amount);
}

QString moneyText(double amount) {
    return (isNegative(amount) ? QStringLiteral("-") : QString()) + kSymbol + kNoBreakSpace +
           groupedDigits(amount);
}

QString moneyText(Money amount) {
    return moneyText(amount.toDouble());
}

QString moneyTextJoined(double amount) {
    return kSymbol + currencyText(amount);
}

QString moneyTextSpaced(double amount) {
    return kSymbol + QLatin1Char(' ') + currencyText(amount);
}
