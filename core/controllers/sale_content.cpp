/*
 * Turns a sale into text that can be compared. Each item and each payment becomes one line of its
 * fields joined by '|', with quantities rounded to 3 decimals and money to 2. Both lists are
 * sorted, so the order of entries does not matter. of() reads a Sale record and ofPosted() reads
 * the JSON body that was posted, so == tells whether the two carry the same content.
 */
#include "core/controllers/sale_content.h"

#include "core/records/sale.h"
#include "core/text/decimal_text.h"

namespace {

QString rounded(std::optional<double> value, int decimals) {
    // An absent value becomes "-" rather than a number.
    return value ? QString::fromStdString(roundedDecimalText(*value, decimals)) : QStringLiteral("-");
}

QString money(std::optional<double> value) {
    return rounded(value, 2);
}

QString joined(const QStringList& fields) {
    return fields.join(QLatin1Char('|'));
}

QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

QString postedText(const Json& value) {
    return QString::fromStdString(textForm(value));
}

std::optional<double> postedDecimal(const Json& value) {
    return parseDecimal(textForm(value));
}

QStringList postedList(const Json& list, QString (*describe)(const JsonFields&)) {
    QStringList described;
    // A field that is not an array yields the single entry "-", and so does each element that is
    // not an object, so a malformed body gives placeholders instead of throwing.
    if (!list.is_array())
        return {QStringLiteral("-")};
    for (const Json& each : list)
        described << (each.is_object() ? describe(JsonFields(each)) : QStringLiteral("-"));
    return sorted(described);
}

QString postedItem(const JsonFields& item) {
    return joined({postedText(item.value("item_type")), postedText(item.value("item_id")),
                   rounded(postedDecimal(item.value("qty")), 3), money(postedDecimal(item.value("price"))),
                   money(postedDecimal(item.value("discount"))),
                   money(postedDecimal(item.value("subtotal")))});
}

QString postedPayment(const JsonFields& payment) {
    return joined(
        {postedText(payment.value("payment_method_id")), money(postedDecimal(payment.value("amount")))});
}

} // namespace

SaleContent SaleContent::of(const Sale& sale) {
    SaleContent content;
    content.total = money(sale.total);
    for (const SaleItem& item : sale.sale_items)
        content.items << joined({item.item_type.value_or(QStringLiteral("null")),
                                 item.item_id ? QString::number(*item.item_id) : QStringLiteral("null"),
                                 rounded(item.qty, 3), money(item.price), money(item.discount),
                                 money(item.subtotal)});
    for (const SalePayment& payment : sale.sale_payments)
        content.payments << joined(
            {payment.payment_method_id.value_or(QStringLiteral("null")), money(payment.amount)});
    // Sorting both lists is what makes == ignore the order of items and payments.
    content.items.sort();
    content.payments.sort();
    return content;
}

SaleContent SaleContent::ofPosted(double total, const Json& items, const Json& payments) {
    // The total also goes through money(), so totals compare at the cent.
    return {money(total), postedList(items, postedItem), postedList(payments, postedPayment)};
}
