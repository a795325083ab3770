#include "app/widgets/column_fit.h"

#include <algorithm>
#include <numeric>

namespace widgets {
namespace {

int sum(const std::vector<int>& widths) {
    return std::accumulate(widths.begin(), widths.end(), 0);
}

// Adds `amount` (≥ 0) over the columns in proportion to `shares`, rounding down.
void share(std::vector<int>& widths, const std::vector<int>& shares, int amount) {
    const long long total = std::accumulate(shares.begin(), shares.end(), 0LL);
    if (total == 0)
        return;
    for (std::size_t i = 0; i < widths.size(); ++i)
        widths[i] += static_cast<int>(amount * static_cast<long long>(shares[i]) / total);
}

} // namespace

std::vector<int> fitColumnWidths(const std::vector<ColumnNeed>& columns, int room) {
    std::vector<int> natural;
    std::vector<int> compact;
    for (const ColumnNeed& column : columns) {
        natural.push_back(column.natural);
        compact.push_back(column.fixed ? column.natural : std::min(column.compact, column.natural));
    }
    if (sum(natural) <= room)
        return natural;
    if (sum(compact) <= room) {
        std::vector<int> wrapped(columns.size());
        for (std::size_t i = 0; i < columns.size(); ++i)
            wrapped[i] = natural[i] - compact[i];
        share(compact, wrapped, room - sum(compact));
        return compact;
    }
    // The widest columns give way first: every column that is not fixed is capped at one level,
    // the highest that fits, and never below its floor.
    const auto widthsAt = [&](int level) {
        std::vector<int> capped = compact;
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (!columns[i].fixed)
                capped[i] = std::min(compact[i], std::max(level, columns[i].floor));
        return capped;
    };
    int low = 0;
    int high = *std::max_element(compact.begin(), compact.end());
    while (low < high) {
        const int level = (low + high + 1) / 2;
        if (sum(widthsAt(level)) <= room)
            low = level;
        else
            high = level - 1;
    }
    return widthsAt(low);
}

} // namespace widgets
