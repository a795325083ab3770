/*
 * Spreads a sale's general discount over its item maps in whole cents. itemCents reads each usable
 * item's own discount and net amount, and netOf sums those nets. shares splits the gap between
 * that sum and the total in proportion to each net. spread then writes each item's discount plus
 * its share, and the reduced subtotal, back into a copy of the items.
 */
#include "core/controllers/discounted_sale.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace {

// A signed 128-bit integer, a GCC and Clang extension, used only for the intermediate product in
// shares.
__extension__ typedef __int128 Wide;

// Nothing when the key is absent or holds something other than a number; callers skip the item
// then.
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
        const std::optional<Money> itemDiscount = Money::tryOf(*discount);
        const std::optional<Money> gross = itemAmount(*qty, *price);
        // An item is kept only when its discount and gross amount are representable and the
        // subtraction succeeds; index points back into the original array.
        const std::optional<Money> net = gross && itemDiscount ? gross->minus(*itemDiscount) : std::nullopt;
        if (net)
            found.push_back({i, *itemDiscount, *net});
    }
    return found;
}

// Nothing when the sum does not fit.
std::optional<Money> netOf(const std::vector<ItemCents>& items) {
    CheckedSum<2> sum;
    for (const ItemCents& item : items)
        sum += item.net;
    return sum.value();
}

// Shares `amount` out in proportion to the items' net cents, which add up to `net`; the remainder
// goes to the largest item (the first of equals).
std::vector<Money> shares(const std::vector<ItemCents>& items, Money net, Money amount) {
    std::vector<Money> result(items.size());
    const std::int64_t base = net.units();
    if (items.empty() || base <= 0)
        return result;
    std::size_t largest = 0;
    Money given;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The product of two amounts needs more than 64 bits; the share itself fits, as it is
        // a part of `amount`.
        result[i] =
            Money::fromUnits(static_cast<std::int64_t>(Wide(amount.units()) * items[i].net.units() / base));
        given += result[i];
        if (items[i].net > items[largest].net)
            largest = i;
    }
    // For example, an amount of 100 units over nets of 1, 1 and 1 gives 33 each. That is 99 given,
    // so the largest (the first, as all are equal) gets 34.
    result[largest] += amount - given;
    return result;
}

} // namespace

DiscountedSale DiscountedSale::spread(const Json& items, Money total) {
    DiscountedSale sale{total, Money(), items};
    const std::vector<ItemCents> found = itemCents(items);
    const std::optional<Money> net = netOf(found);
    const std::optional<Money> off = net ? net->minus(total) : std::nullopt;
    // When the nets' sum does not fit or off cannot be computed, every share is zero and each item
    // keeps only its own discount.
    const std::vector<Money> share = off ? shares(found, *net, *off) : std::vector<Money>(found.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        Json& item = sale.items[found[i].index];
        item["discount"] = (found[i].discount + share[i]).toDouble();
        item["subtotal"] = (found[i].net - share[i]).toDouble();
        sale.discount += found[i].discount + share[i];
    }
    return sale;
}
