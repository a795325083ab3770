/*
 * Implements the payment dialog's amount rules. start() takes the cart's totals and puts the whole
 * due into the amount field. addPayment and removePayment move an amount between the payments list
 * and the due, and keep historyLines in step with payments. applyGeneralDiscount works the total
 * and the due out again from the subtotal, the item discount and what is already paid. posting()
 * turns the rows and payments into JSON. Money's minus and plus return nothing when a result does
 * not fit, so a step that would not fit leaves the state unchanged.
 */
#include "app/views/sales/sales_modal_state.h"

#include "app/views/cashier/counter_amount.h"
#include "app/views/sales/cart.h"
#include "core/controllers/discounted_sale.h"

namespace sales {
namespace {

// A history line: the method's name in 20 characters, "R$", then the amount right-aligned in
// 10 characters within 20. The amount is the one taken, with its two decimals: the field's text
// may be ",17" or "00,12", as the formatter leaves what was typed or pasted.
constexpr int kNameWidth = 20;
constexpr int kAmountWidth = 10;
constexpr int kAmountColumn = 20;

// A payment's amount, up to the counter's ceiling: above it the amount is a slip of the finger.
std::optional<Money> readAmount(const QString& text) {
    // A negative amount passes this check; addPayment refuses it.
    const std::optional<Money> amount = Money::parse(text.trimmed());
    return amount && *amount <= cashier::kCounterAmountCeiling ? amount : std::nullopt;
}

// Example: "Pix" and 45.90 give "Pix" padded to 20 characters, then "R$", then the amount's text
// right-aligned in 10 characters and padded to 20. A name longer than 20 characters is cut so the
// columns still line up.
QString historyLine(const QString& methodName, Money amount) {
    return methodName.left(kNameWidth).leftJustified(kNameWidth) + QStringLiteral("R$") +
           QString::fromStdString(amount.text()).rightJustified(kAmountWidth).leftJustified(kAmountColumn);
}

Json saleItem(const CartRow& row) {
    return Json{{"item_type", row.item_type.toStdString()},
                {"item_id", row.item_id},
                {"price", row.amount},
                {"qty", row.quantity},
                {"discount", row.discount.toDouble()},
                {"subtotal", row.subtotal.toDouble()}};
}

} // namespace

// The text comes with a decimal point, as in "45.90" → "45,90"; amountText() turns the comma back
// into a point before parsing.
QString amountFieldText(Money amount) {
    return QString::fromStdString(amount.text()).replace(QLatin1Char('.'), QLatin1Char(','));
}

SalesModalState SalesModalState::start(const std::vector<CartRow>& rows) {
    // The rows of a cart, which takes none whose amounts do not fit.
    const CartTotals totals = CartTotals::of(rows).value();
    SalesModalState state;
    state.descPrice = totals.discount;
    state.subTotal = totals.gross;
    state.totalPriceFix = totals.net;
    // Nothing is paid yet, so the due equals the total.
    state.totalPrice = totals.net;
    state.valueText = amountFieldText(state.totalPrice);
    return state;
}

bool SalesModalState::methodEnabled(const QString& methodName) const {
    if (!somethingDue() || amountText().isEmpty())
        return false;
    const std::optional<Money> amount = readAmount(amountText());
    // Example: 30,00 due and 50 typed: only cash is enabled, and the 20 left over becomes change.
    return amount && (*amount <= totalPrice || methodName == kCash);
}

bool SalesModalState::canFinish() const {
    const std::optional<Money> paidSoFar = paymentsTotal();
    // A payments sum that does not fit refuses finishing. A total of 0 with no payments gives a
    // sum of 0 ≥ 0, so the sale can be finished.
    return totalPriceFix >= Money() && paidSoFar && *paidSoFar >= totalPriceFix;
}

QString SalesModalState::amountRefusal() const {
    return somethingDue() ? cashier::CounterAmount::read(valueText).refusal : QString();
}

QString SalesModalState::amountText() const {
    return QString(valueText).replace(QLatin1Char(','), QLatin1Char('.'));
}

void SalesModalState::selectMethod(const Payment& method) {
    selectedMethodName = method.name.value_or(QString());
    // A method without an id leaves an empty id, which addPayment cannot read and so refuses.
    selectedMethodId = method.id ? QString::number(*method.id) : QString();
}

bool SalesModalState::addPayment(const QString& amountText, const QString& parcels,
                                 const std::optional<QString>& nsu) {
    const std::optional<Money> amount = readAmount(amountText);
    bool idRead = false;
    const qint64 methodId = selectedMethodId.toLongLong(&idRead);
    if (!amount || *amount < Money() || !idRead)
        return false;
    const std::optional<Money> due = totalPrice.minus(*amount);
    const std::optional<Money> paidSoFar = paymentsTotal();
    // Every derived amount must fit: the new due, the sum so far, that sum plus this amount, and
    // the new paid amount (total less due). This keeps paid() exact.
    if (!due || !paidSoFar || !paidSoFar->plus(*amount) || !totalPriceFix.minus(*due))
        return false;
    payments.push_back({methodId, *amount, 0, parcels, nsu});
    historyLines << historyLine(selectedMethodName, *amount);
    // Only the name is cleared; the selected id stays.
    selectedMethodName.clear();
    // Example: 100 due and 120 paid in cash leave a due of -20, which owesChange() reads as 20 in
    // change.
    totalPrice = *due;
    valueText = amountFieldText(totalPrice);
    return true;
}

void SalesModalState::removePayment(int index) {
    // historyLines and payments have the same size, so this bound holds for both.
    if (index < 0 || index >= historyLines.size())
        return;
    // The amount goes back to the due. Example: a due of -20 after 120 in cash becomes 100 again.
    totalPrice += payments[static_cast<std::size_t>(index)].amount;
    historyLines.removeAt(index);
    payments.erase(payments.begin() + index);
    valueText = amountFieldText(totalPrice);
}

void SalesModalState::applyGeneralDiscount(Money value) {
    const std::optional<Money> alreadyPaid = paymentsTotal();
    // The total is recomputed from the subtotal each time, so a new discount replaces the old one.
    // Example: subtotal 200, item discount 20, general discount 30 and 50 paid give a total of 150
    // and a due of 100.
    const std::optional<Money> total = (subTotal - descPrice).minus(value);
    const std::optional<Money> due = total && alreadyPaid ? total->minus(*alreadyPaid) : std::nullopt;
    if (!due)
        return;
    descSale = value;
    totalPriceFix = *total;
    totalPrice = *due;
    valueText = amountFieldText(totalPrice);
}

std::optional<Money> SalesModalState::paymentsTotal() const {
    // The sum gives nothing once it no longer fits.
    CheckedSum<2> sum;
    for (const PaymentRow& payment : payments)
        sum += payment.amount;
    return sum.value();
}

SalesModalState::Posting SalesModalState::posting(const std::vector<CartRow>& rows) const {
    Json items = Json::array();
    for (const CartRow& row : rows)
        items.push_back(saleItem(row));
    Json posted = Json::array();
    for (const PaymentRow& payment : payments)
        posted.push_back(payment.toJson());
    // Without a general discount, the item discount is posted as the discount and the rows go out
    // as they are. Otherwise DiscountedSale spreads the total over the items and supplies the
    // total, discount and items that are posted.
    if (descSale <= Money())
        return {totalPriceFix, subTotal, descPrice, std::move(posted), std::move(items)};
    DiscountedSale sale = DiscountedSale::spread(items, totalPriceFix);
    return {sale.total, subTotal, sale.discount, std::move(posted), std::move(sale.items)};
}

} // namespace sales
