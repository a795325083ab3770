#pragma once

#include "app/views/sales/cart_row.h"

#include <vector>

namespace sales {

// The totals of a list of rows, as the sale screen and the payment dialog show them.
struct CartTotals {
    Money gross;    // "SUBTOTAL": Σ (subtotal + discount)
    Money discount; // "DESCONTO": Σ discount
    Money net;      // "TOTAL A PAGAR": Σ subtotal

    // Nothing when a sum does not fit.
    static std::optional<CartTotals> of(const std::vector<CartRow>& rows);
};

// The cart of the sale screen: its rows in the order they were added, the actions on one row
// (given by its index) and the three totals. Indices out of range are ignored. Plain data:
// the screen redraws after each change.
//
// Every amount of the cart fits in exact cents: an item or a change whose amount would not (a
// price or a quantity below zero, a row or a total beyond what the cents hold) is refused, and
// the cart stays as it was. As no row is below zero, taking a row or a unit away never breaks that.
class Cart {
public:
    const std::vector<CartRow>& rows() const { return m_rows; }
    bool empty() const { return m_rows.empty(); }
    int size() const { return static_cast<int>(m_rows.size()); }
    const CartRow& at(int index) const { return m_rows.at(static_cast<std::size_t>(index)); }

    // Adds `quantity` to the first row of the same kind, id and unit price, unless the item
    // is sold by weight; otherwise appends a new row. A service and a product that share an
    // id stay apart, and so do a courtesy row (price 0) and a paid unit of its item. Returns
    // the index of the row that took the item, or nothing when its amount was refused.
    std::optional<int> add(const QString& name, double quantity, double amount, qint64 itemId,
                           const QString& itemType, qint64 courtesy, double available,
                           std::optional<bool> weightScale);

    // Plus: one more, except on a product already at its stock. False when the amount of one
    // more was refused.
    bool increaseQuantity(int index);
    // Minus: one less; at a quantity of 1 or less the row goes.
    void decreaseQuantity(int index);
    void remove(int index);

    // The three steps of the item discount dialog, in the order it calls them. The discount
    // given is kept whatever the quantity does after.
    void setDiscount(int index, Money discount);
    void recomputeSubtotal(int index);
    void setDiscountReason(int index, const QString& reason);

    // Turns the row into its free courtesy item: the courtesy id, "(cortesia)" after the
    // name, price, discount and subtotal 0. The courtesy's reason stays in its dialog.
    void applyCourtesy(int index);

    CartTotals totals() const { return CartTotals::of(m_rows).value(); }
    Money calculateTotalPrice() const { return totals().gross; }
    Money calculateDiscount() const { return totals().discount; }
    Money calculateTotal() const { return totals().net; }

private:
    CartRow* row(int index);
    // Applies the granted discount up to the row's gross amount, so no subtotal goes below 0.
    // False, and the row unchanged, when its gross amount does not fit.
    static bool settle(CartRow& row);
    // Puts `changed` in place of the rows when all its amounts fit.
    bool takeIfItFits(std::vector<CartRow> changed);

    std::vector<CartRow> m_rows;
};

} // namespace sales
