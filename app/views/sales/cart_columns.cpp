#include "app/views/sales/cart_columns.h"

#include <algorithm>
#include <numeric>

namespace sales {
namespace {

constexpr int kQuantityWidth = 130;
constexpr int kActionsWidth = 116;
constexpr int kPadding = 8;
// Shares of the free width, by column; quantity and actions take none.
constexpr std::array<int, CartColumns::Count> kShares = {1, 5, 3, 0, 3, 3, 0};

} // namespace

CartColumns::CartColumns(int width) {
    const int totalShares = std::accumulate(kShares.begin(), kShares.end(), 0);
    const int free = std::max(0, width - kQuantityWidth - kActionsWidth - 2 * kPadding);
    int x = kPadding;
    for (int column = 0; column < Count; ++column) {
        int columnWidth = free * kShares[column] / totalShares;
        if (column == Quantity)
            columnWidth = kQuantityWidth;
        else if (column == Actions)
            columnWidth = kActionsWidth;
        m_spans[column] = {x, columnWidth};
        x += columnWidth;
    }
}

} // namespace sales
