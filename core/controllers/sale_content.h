#pragma once

#include "core/text/json.h"

#include <QStringList>

struct Sale;

// What a sale is made of, to the cent: its total, its items (type, id, quantity, price, discount,
// subtotal) and its payments (method and amount), each list in no particular order. A sale read
// back from the backend has the content of the body that posted it, whatever form the amounts
// took on the way (32.9 or "32.90").
struct SaleContent {
    QString total;
    QStringList items;
    QStringList payments;

    static SaleContent of(const Sale& sale);
    // The content of a sale as it is posted: the items and payments as the sale body carries them.
    static SaleContent ofPosted(double total, const Json& items, const Json& payments);

    bool operator==(const SaleContent&) const = default;
};
