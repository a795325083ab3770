/*
 * Implements the receipt's text forms; every number first goes through decimalOf, which throws a
 * ReceiptError naming the text that parseDecimal rejects.
 */
#include "core/receipts/danfe_utils.h"

#include "core/receipts/receipt_error.h"
#include "core/text/decimal_text.h"
#include "core/text/money_text.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>

namespace {

constexpr int kGroupLength = 4;

double decimalOf(const QString& value) {
    const std::optional<double> number = parseDecimal(value);
    if (!number)
        throw ReceiptError(QStringLiteral("\"%1\" is not a number").arg(value));
    return *number;
}

} // namespace

QString DanfeUtils::formatMoneyMilhar(const QString& value, const QString& symbol) {
    const QString amount = currencyText(decimalOf(value)); // begins with U+00A0, or "-" and it
    // A negative amount has its minus moved ahead of the symbol rather than left after it.
    return amount.startsWith(QLatin1Char('-')) ? QLatin1Char('-') + symbol + amount.mid(1) : symbol + amount;
}

QString DanfeUtils::formatNumber(const QString& value) {
    QString text = QString::fromStdString(roundedDecimalText(decimalOf(value), 2));
    // Without a decimal mark there are no fraction zeros to strip, and "100" must not lose its
    // zeros.
    if (!text.contains(QLatin1Char('.')))
        return text;
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString DanfeUtils::formatDate(const QString& value) {
    QString iso = value.trimmed();
    // A space between date and time, as in "yyyy-MM-dd HH:mm:ss", is turned into the "T" the ISO
    // parser needs.
    if (iso.size() > 10 && iso.at(10) == QLatin1Char(' '))
        iso[10] = QLatin1Char('T');
    QDateTime moment = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!moment.isValid())
        throw ReceiptError(QStringLiteral("\"%1\" is not a date and time").arg(value));
    if (moment.timeSpec() != Qt::LocalTime)
        moment = moment.toUTC();
    return QLocale::c().toString(moment, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString DanfeUtils::splitByLength(const QString& value) {
    QStringList groups;
    // The last group is shorter when the length is not a multiple of four; an empty value gives an
    // empty text.
    for (int at = 0; at < value.size(); at += kGroupLength)
        groups.append(value.mid(at, kGroupLength));
    return groups.join(QLatin1Char(' '));
}
