#include "core/controllers/discounted_sale.h"

#include "core/text/decimal_text.h"

#include <QtGlobal>

#include <cmath>
#include <numeric>
#include <optional>
#include <vector>

namespace {

// Whole cents of an amount, rounded half away from zero on its decimal value, as every amount
// of a fiscal document is.
qint64 cents(double amount) {
    return std::llround(roundedDecimal(amount, 2) * 100);
}

std::optional<double> number(const Json& item, const char* key) {
    const auto found = item.find(key);
    return found != item.end() && found->is_number() ? std::optional(found->get<double>()) : std::nullopt;
}

struct ItemCents {
    std::size_t index = 0;
    qint64 discount = 0;
    qint64 net = 0;
};

std::vector<ItemCents> itemCents(const Json& items) {
    std::vector<ItemCents> found;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Json& item = items[i];
        if (!item.is_object())
            continue;
        const auto qty = number(item, "qty");
        const auto price = number(item, "price");
        const auto discount = number(item, "discount");
        if (!qty || !price || !discount)
            continue;
        const qint64 discountCents = cents(*discount);
        found.push_back({i, discountCents, cents(*qty * *price) - discountCents});
    }
    return found;
}

// Shares `amount` cents out in proportion to the items' net cents; the remainder goes to the
// largest item (the first of equals).
std::vector<qint64> shares(const std::vector<ItemCents>& items, qint64 amount) {
    std::vector<qint64> result(items.size(), 0);
    const qint64 base = std::accumulate(items.begin(), items.end(), qint64{0},
                                        [](qint64 sum, const ItemCents& item) { return sum + item.net; });
    if (items.empty() || base <= 0)
        return result;
    std::size_t largest = 0;
    qint64 given = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        result[i] = amount * items[i].net / base;
        given += result[i];
        if (items[i].net > items[largest].net)
            largest = i;
    }
    result[largest] += amount - given;
    return result;
}

} // namespace

DiscountedSale DiscountedSale::spread(const Json& items, double total) {
    DiscountedSale sale{cents(total) / 100.0, 0, items};
    const std::vector<ItemCents> found = itemCents(items);
    const qint64 net = std::accumulate(found.begin(), found.end(), qint64{0},
                                       [](qint64 sum, const ItemCents& item) { return sum + item.net; });
    const std::vector<qint64> share = shares(found, net - cents(total));
    qint64 discount = 0;
    for (std::size_t i = 0; i < found.size(); ++i) {
        Json& item = sale.items[found[i].index];
        item["discount"] = (found[i].discount + share[i]) / 100.0;
        item["subtotal"] = (found[i].net - share[i]) / 100.0;
        discount += found[i].discount + share[i];
    }
    sale.discount = discount / 100.0;
    return sale;
}
