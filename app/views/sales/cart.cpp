#include "app/views/sales/cart.h"

#include <algorithm>

namespace sales {

void Cart::add(const QString& name, double quantity, double amount, qint64 itemId, const QString& itemType,
               qint64 courtesy, double available, std::optional<bool> weightScale) {
    if (!weightScale.value_or(false)) {
        const auto same = std::find_if(m_rows.begin(), m_rows.end(), [&](const CartRow& row) {
            return row.item_id == itemId && row.item_type == itemType && row.amount == amount;
        });
        if (same != m_rows.end()) {
            same->quantity += quantity;
            settle(*same);
            return;
        }
    }
    CartRow row;
    row.name = name;
    row.quantity = quantity;
    row.amount = amount;
    row.item_id = itemId;
    row.item_type = itemType;
    row.subtotal = quantity * amount;
    row.courtesy = courtesy;
    row.available = available;
    row.weightScale = weightScale;
    m_rows.push_back(std::move(row));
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

void Cart::setDiscount(int index, double discount) {
    if (CartRow* target = row(index))
        target->discount = discount;
}

void Cart::recomputeSubtotal(int index) {
    if (CartRow* target = row(index))
        settle(*target);
}

void Cart::setDiscountReason(int index, const QString& reason) {
    if (CartRow* target = row(index))
        target->discount_reason = reason;
}

void Cart::applyCourtesy(int index, const QString& reason) {
    CartRow* target = row(index);
    if (!target)
        return;
    target->item_id = target->courtesy;
    target->name += QStringLiteral("(cortesia)");
    target->amount = 0;
    target->discount = 0;
    target->subtotal = 0;
    target->point = 0;
    target->discount_reason = reason;
}

double Cart::calculateTotalPrice() const {
    double total = 0;
    for (const CartRow& each : m_rows)
        total += each.subtotal + each.discount;
    return total;
}

double Cart::calculateDiscount() const {
    double total = 0;
    for (const CartRow& each : m_rows)
        total += each.discount;
    return total;
}

double Cart::calculateTotal() const {
    double total = 0;
    for (const CartRow& each : m_rows)
        total += each.subtotal;
    return total;
}

CartRow* Cart::row(int index) {
    return index >= 0 && index < size() ? &m_rows[static_cast<std::size_t>(index)] : nullptr;
}

void Cart::settle(CartRow& row) {
    row.discount = std::clamp(row.discount, 0.0, std::max(0.0, row.quantity * row.amount));
    row.subtotal = row.quantity * row.amount - row.discount;
}

} // namespace sales
