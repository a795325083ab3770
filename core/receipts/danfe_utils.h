#pragma once

#include <QString>

// Text forms printed on the receipts. Numbers arrive as the decimal texts of the fiscal
// documents ("12.50") and are rounded half away from zero on their decimal value, whatever
// the process locale. Each throws ReceiptError on a value it cannot read.
class DanfeUtils final {
public:
    // The symbol, a no-break space and the pt_BR currency form: ("1234.5", "R$") gives
    // "R$\u00A01.234,50"; a negative value is preceded by "-".
    static QString formatMoneyMilhar(const QString& value, const QString& symbol);
    // At most two decimals, no trailing zeros, no grouping, "." as the mark: "2.5000" gives "2.5",
    // "1.0000" gives "1", "0.125" gives "0.13".
    static QString formatNumber(const QString& value);
    // An ISO 8601 date-time as "dd/MM/yyyy HH:mm:ss": without an offset in its own clock time,
    // with an offset or "Z" in UTC.
    static QString formatDate(const QString& value);
    // Groups of four characters separated by single spaces (an access key in 11 groups).
    static QString splitByLength(const QString& value);
};
