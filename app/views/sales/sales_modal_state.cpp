#include "app/views/sales/sales_modal_state.h"

#include "core/controllers/discounted_sale.h"
#include "core/text/decimal_text.h"

namespace sales {
namespace {

// A history line: the method's name in 20 characters, "R$", then the amount right-aligned in
// 10 characters within 20.
constexpr int kNameWidth = 20;
constexpr int kAmountWidth = 10;
constexpr int kAmountColumn = 20;

// In cents, half away from zero on the decimal value, as the amounts are shown.
double rounded(double amount) {
    return roundedDecimal(amount, 2);
}

std::optional<double> readAmount(const QString& text) {
    return parseDecimal(text.trimmed());
}

QString historyLine(const QString& methodName, const QString& amountText) {
    return methodName.left(kNameWidth).leftJustified(kNameWidth) + QStringLiteral("R$") +
           amountText.rightJustified(kAmountWidth).leftJustified(kAmountColumn);
}

Json saleItem(const CartRow& row) {
    return Json{{"item_type", row.item_type.toStdString()},
                {"item_id", row.item_id},
                {"price", row.amount},
                {"qty", row.quantity},
                {"discount", row.discount},
                {"subtotal", row.subtotal},
                {"discount_reason", row.discount_reason.toStdString()}};
}

} // namespace

QString amountFieldText(double amount) {
    return QString::number(amount, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

SalesModalState SalesModalState::start(const std::vector<CartRow>& rows) {
    SalesModalState state;
    double net = 0;
    for (const CartRow& row : rows) {
        state.descPrice += row.discount;
        state.subTotal += row.quantity * row.amount;
        net += row.quantity * row.amount - row.discount;
    }
    state.totalPriceFix = rounded(net);
    state.totalPrice = state.totalPriceFix;
    state.sendPriceTotal = net;
    state.valueText = amountFieldText(state.totalPrice);
    return state;
}

double SalesModalState::dueRounded() const {
    return rounded(totalPrice);
}

bool SalesModalState::methodEnabled(const QString& methodName) const {
    const double due = dueRounded();
    if (due <= 0 || amountText().isEmpty())
        return false;
    const std::optional<double> amount = readAmount(amountText());
    return amount && (*amount <= due || methodName == kCash);
}

QString SalesModalState::amountText() const {
    return QString(valueText).replace(QLatin1Char(','), QLatin1Char('.'));
}

void SalesModalState::selectMethod(const Payment& method) {
    selectedMethodName = method.name.value_or(QString());
    selectedMethodId = method.id ? QString::number(*method.id) : QString();
}

bool SalesModalState::addPayment(const QString& amountText, const QString& parcels,
                                 const std::optional<QString>& nsu) {
    const std::optional<double> amount = readAmount(amountText);
    bool idRead = false;
    const qint64 methodId = selectedMethodId.toLongLong(&idRead);
    if (!amount || !idRead)
        return false;
    payments.push_back({methodId, *amount, 0, parcels, nsu});
    historyLines << historyLine(selectedMethodName, amountText);
    selectedMethodName.clear();
    totalPrice -= *amount;
    valueText = amountFieldText(totalPrice);
    return true;
}

void SalesModalState::removePayment(int index) {
    if (index < 0 || index >= historyLines.size())
        return;
    totalPrice += payments[static_cast<std::size_t>(index)].amount;
    historyLines.removeAt(index);
    payments.erase(payments.begin() + index);
    valueText = amountFieldText(totalPrice);
}

void SalesModalState::applyGeneralDiscount(double value) {
    double alreadyPaid = 0;
    for (const PaymentRow& payment : payments)
        alreadyPaid += payment.amount;
    descSale = value;
    // In cents, as when the dialog starts: TOTAL and TROCO then add up to what was paid.
    totalPriceFix = rounded(subTotal - descPrice - value);
    totalPrice = totalPriceFix - alreadyPaid;
    valueText = amountFieldText(totalPrice);
}

SalesModalState::Posting SalesModalState::posting(const std::vector<CartRow>& rows) const {
    Json items = Json::array();
    for (const CartRow& row : rows)
        items.push_back(saleItem(row));
    Json posted = Json::array();
    for (const PaymentRow& payment : payments)
        posted.push_back(payment.toJson());
    if (descSale <= 0)
        return {sendPriceTotal, subTotal, descPrice, std::move(posted), std::move(items)};
    DiscountedSale sale = DiscountedSale::spread(items, totalPriceFix);
    return {sale.total, subTotal, sale.discount, std::move(posted), std::move(sale.items)};
}

} // namespace sales
