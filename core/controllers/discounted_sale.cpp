#include "core/controllers/discounted_sale.h"

#include <cstdint>
#include <numeric>
#include <optional>
#include <vector>

namespace {

std::optional<double> number(const Json& item, const char* key) {
    const auto found = item.find(key);
    return found != item.end() && found->is_number() ? std::optional(found->get<double>()) : std::nullopt;
}

struct ItemCents {
    std::size_t index = 0;
    Money discount;
    Money net;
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
        const Money itemDiscount = Money::of(*discount);
        found.push_back(
            {i, itemDiscount, itemAmount(Quantity::of(*qty), UnitPrice::of(*price)) - itemDiscount});
    }
    return found;
}

Money netOf(const std::vector<ItemCents>& items) {
    return std::accumulate(items.begin(), items.end(), Money(),
                           [](Money sum, const ItemCents& item) { return sum + item.net; });
}

// Shares `amount` out in proportion to the items' net cents; the remainder goes to the largest
// item (the first of equals).
std::vector<Money> shares(const std::vector<ItemCents>& items, Money amount) {
    std::vector<Money> result(items.size());
    const std::int64_t base = netOf(items).units();
    if (items.empty() || base <= 0)
        return result;
    std::size_t largest = 0;
    Money given;
    for (std::size_t i = 0; i < items.size(); ++i) {
        result[i] = Money::fromUnits(amount.units() * items[i].net.units() / base);
        given += result[i];
        if (items[i].net > items[largest].net)
            largest = i;
    }
    result[largest] += amount - given;
    return result;
}

} // namespace

DiscountedSale DiscountedSale::spread(const Json& items, Money total) {
    DiscountedSale sale{total, Money(), items};
    const std::vector<ItemCents> found = itemCents(items);
    const std::vector<Money> share = shares(found, netOf(found) - total);
    for (std::size_t i = 0; i < found.size(); ++i) {
        Json& item = sale.items[found[i].index];
        item["discount"] = (found[i].discount + share[i]).toDouble();
        item["subtotal"] = (found[i].net - share[i]).toDouble();
        sale.discount += found[i].discount + share[i];
    }
    return sale;
}
