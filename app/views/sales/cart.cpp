/*
 * Keeps the sale's cart rows and their money totals. Add and increase work on a copy of the rows.
 * settle recomputes a row's discount and subtotal from its gross, and takeIfItFits adopts the copy
 * only when CartTotals::of can sum it, so a failing change leaves the cart as it was. Decrease,
 * discount, reason and courtesy changes edit the row in place. An index out of range is ignored by
 * every method.
 */
#include "app/views/sales/cart.h"

#include <algorithm>

namespace sales {

// Each row's gross is taken as its subtotal plus its discount. All three sums go through
// CheckedSum<2>, whose value is checked below.
std::optional<CartTotals> CartTotals::of(const std::vector<CartRow>& rows) {
    CheckedSum<2> gross;
    CheckedSum<2> discount;
    CheckedSum<2> net;
    for (const CartRow& row : rows) {
        gross += row.subtotal.plus(row.discount);
        discount += row.discount;
        net += row.subtotal;
    }
    // One sum without a value is enough to give no totals for the whole set of rows.
    if (!gross.value() || !discount.value() || !net.value())
        return std::nullopt;
    return CartTotals{*gross.value(), *discount.value(), *net.value()};
}

std::optional<int> Cart::add(const QString& name, double quantity, double amount, qint64 itemId,
                             const QString& itemType, qint64 courtesy, double available,
                             std::optional<bool> weightScale) {
    // Written as a negated >= test, so a NaN quantity or amount is refused as well as a negative
    // one.
    if (!(quantity >= 0 && amount >= 0))
        return std::nullopt;
    std::vector<CartRow> changed = m_rows;
    // Rows weighed on a scale never merge. Any other row merges into one with the same id, type
    // and unit amount; e.g. adding 2 to a matching row of 3 gives one row of 5.
    if (!weightScale.value_or(false)) {
        const auto same = std::find_if(changed.begin(), changed.end(), [&](const CartRow& row) {
            return row.item_id == itemId && row.item_type == itemType && row.amount == amount;
        });
        if (same != changed.end()) {
            const int index = static_cast<int>(same - changed.begin());
            same->quantity += quantity;
            if (!settle(*same) || !takeIfItFits(std::move(changed)))
                return std::nullopt;
            // The merged row's index is returned, so the caller can point at the existing line.
            return index;
        }
    }
    CartRow row;
    row.name = name;
    row.quantity = quantity;
    row.amount = amount;
    row.item_id = itemId;
    row.item_type = itemType;
    row.courtesy = courtesy;
    row.available = available;
    row.weightScale = weightScale;
    if (!settle(row))
        return std::nullopt;
    changed.push_back(std::move(row));
    if (!takeIfItFits(std::move(changed)))
        return std::nullopt;
    // The new row is last, so its index is the new size minus one.
    return size() - 1;
}

bool Cart::increaseQuantity(int index) {
    // An index out of range returns true; false comes only from settle or takeIfItFits.
    if (!row(index))
        return true;
    std::vector<CartRow> changed = m_rows;
    CartRow& target = changed[static_cast<std::size_t>(index)];
    // A product stops growing once its quantity reaches its available stock; other items always
    // grow by 1. The row is settled either way.
    if (!target.isProduct() || target.quantity < target.available)
        target.quantity += 1;
    return settle(target) && takeIfItFits(std::move(changed));
}

void Cart::decreaseQuantity(int index) {
    CartRow* target = row(index);
    if (!target)
        return;
    // A quantity of 1 or less removes the row instead of going down to 0 or below.
    if (target->quantity > 1) {
        target->quantity -= 1;
        settle(*target);
    } else {
        remove(index);
    }
}

void Cart::remove(int index) {
    if (row(index))
        m_rows.erase(m_rows.begin() + index);
}

void Cart::setDiscount(int index, Money discount) {
    if (CartRow* target = row(index)) {
        // The discount is set here without recomputing the subtotal; recomputeSubtotal does that
        // through settle, which clamps the applied discount.
        target->grantedDiscount = discount;
        target->discount = discount;
    }
}

void Cart::recomputeSubtotal(int index) {
    if (CartRow* target = row(index))
        settle(*target);
}

void Cart::setDiscountReason(int index, const QString& reason) {
    if (CartRow* target = row(index))
        target->discount_reason = reason;
}

void Cart::applyCourtesy(int index) {
    CartRow* target = row(index);
    if (!target)
        return;
    // The row takes the courtesy item's id and becomes free. Its quantity is kept, and it is not
    // settled.
    target->item_id = target->courtesy;
    target->name += QStringLiteral("(cortesia)");
    target->amount = 0;
    target->discount = Money();
    target->grantedDiscount = Money();
    target->subtotal = Money();
    target->point = 0;
}

CartRow* Cart::row(int index) {
    return index >= 0 && index < size() ? &m_rows[static_cast<std::size_t>(index)] : nullptr;
}

bool Cart::settle(CartRow& row) {
    const std::optional<Money> gross = row.gross();
    if (!gross)
        return false;
    // Example: a granted 30 on a gross of 20 applies 20 and leaves a subtotal of 0; a negative
    // granted amount applies 0. The max keeps the upper bound at least as large as the lower one,
    // as std::clamp requires.
    row.discount = std::clamp(row.grantedDiscount, Money(), std::max(Money(), *gross));
    row.subtotal = *gross - row.discount;
    return true;
}

bool Cart::takeIfItFits(std::vector<CartRow> changed) {
    // The totals serve here only as a check; the changed rows replace m_rows only when they can be
    // summed.
    if (!CartTotals::of(changed))
        return false;
    m_rows = std::move(changed);
    return true;
}

} // namespace sales
