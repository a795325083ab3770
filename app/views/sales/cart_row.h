#pragma once

#include "core/text/exact_decimal.h"

#include <QString>

#include <optional>

namespace sales {

// One line of the sale screen's cart. The fields keep the order in which a row is written;
// every operation of Cart keeps `subtotal` = `quantity` × `amount` − `discount`, the product
// taken to the cent by the item rule (gross()), and `discount` = `grantedDiscount` cut to the
// row's gross amount.
struct CartRow {
    static inline const QString kProduct = QStringLiteral("Product");
    static inline const QString kService = QStringLiteral("Service");

    QString name;
    double quantity = 0; // units, or kilograms for an item sold by weight
    double amount = 0;   // unit price
    qint64 item_id = 0;
    QString item_type; // kProduct or kService
    Money discount;    // on the whole row, as it applies now
    Money subtotal;
    qint64 point = 0;    // loyalty points; no customer balance is ever known, so always 0
    qint64 courtesy = 0; // id of the service's courtesy item; 0 for none and for products
    QString discount_reason;
    double available = 0;            // stock when added (products); bounds "plus"
    std::optional<bool> weightScale; // sold by weight; only true counts
    // The discount the operator gave. A lower quantity may leave the row worth less than it,
    // and a higher one brings it back whole.
    Money grantedDiscount;

    // `quantity` × `amount` to the cent, as the fiscal device totals the item; nothing when it
    // does not fit (a row the cart took always fits).
    std::optional<Money> gross() const { return itemAmount(quantity, amount); }
    bool soldByWeight() const { return weightScale.value_or(false); }
    bool isProduct() const { return item_type == kProduct; }
    // The courtesy action is offered while the row is a service that has a courtesy item.
    bool offersCourtesy() const { return courtesy != 0 && courtesy != item_id; }
    // Once a row has become its courtesy item, neither courtesy nor discount applies to it.
    bool offersDiscount() const { return item_id != courtesy; }

    bool operator==(const CartRow&) const = default;
};

} // namespace sales
