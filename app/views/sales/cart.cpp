#include "app/views/sales/cart.h"

#include <algorithm>

namespace sales {

CartTotals CartTotals::of(const std::vector<CartRow>& rows) {
    CartTotals totals;
    for (const CartRow& row : rows) {
        totals.gross += row.subtotal + row.discount;
        totals.discount += row.discount;
        totals.net += row.subtotal;
    }
    return totals;
}

int Cart::add(const QString& name, double quantity, double amount, qint64 itemId, const QString& itemType,
              qint64 courtesy, double available, std::optional<bool> weightScale) {
    if (!weightScale.value_or(false)) {
        const auto same = std::find_if(m_rows.begin(), m_rows.end(), [&](const CartRow& row) {
            return row.item_id == itemId && row.item_type == itemType && row.amount == amount;
        });
        if (same != m_rows.end()) {
            same->quantity += quantity;
            settle(*same);
            return static_cast<int>(same - m_rows.begin());
        }
    }
    CartRow row;
    row.name = name;
    row.quantity = quantity;
    row.amount = amount;
    row.item_id = itemId;
    row.item_type = itemType;
    row.subtotal = row.gross();
    row.courtesy = courtesy;
    row.available = available;
    row.weightScale = weightScale;
    m_rows.push_back(std::move(row));
    return size() - 1;
}

void Cart::increaseQuantity(int index) {
    CartRow* target = row(index);
    if (!target)
        return;
    if (!target->isProduct() || target->quantity < target->available)
        target->quantity += 1;
    settle(*target);
}

void Cart::decreaseQuantity(int index) {
    CartRow* target = row(index);
    if (!target)
        return;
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

void Cart::settle(CartRow& row) {
    const Money gross = row.gross();
    row.discount = std::clamp(row.grantedDiscount, Money(), std::max(Money(), gross));
    row.subtotal = gross - row.discount;
}

} // namespace sales
