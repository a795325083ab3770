/*
 * Places the cart table's columns for a given width and widest amount. The code column is measured
 * once, from the cell font's widest digit and its own heading. Quantity and actions have fixed
 * widths. What is left after those and the padding on both sides goes to the name and the three
 * money columns: each money column takes the larger of the widest amount and its share, and the
 * name takes the rest.
 */
#include "app/views/sales/cart_columns.h"

#include <QFontMetrics>

#include <algorithm>
#include <numeric>

namespace sales {
namespace {

constexpr int kQuantityWidth = 130;
constexpr int kActionsWidth = 116;
constexpr int kPadding = 8;
// Shares of the free width, by column, while every amount fits its share; code, quantity and
// actions take none.
constexpr std::array<int, CartColumns::Count> kShares = {0, 5, 3, 0, 3, 3, 0};

int codeWidth() {
    static const int width = [] {
        const QFontMetrics cells(CartColumns::cellFont());
        int widestDigit = 0;
        for (char digit = '0'; digit <= '9'; ++digit)
            widestDigit = std::max(widestDigit, cells.horizontalAdvance(QLatin1Char(digit)));
        const int heading = QFontMetrics(CartColumns::headingFont()).horizontalAdvance(QStringLiteral("Cód"));
        return std::max(CartColumns::kWidestCodeDigits * widestDigit, heading) + CartColumns::kCellGap;
    }();
    return width;
}

} // namespace

QFont CartColumns::headingFont() {
    QFont font;
    font.setPixelSize(15);
    font.setBold(true);
    return font;
}

QFont CartColumns::cellFont() {
    QFont font;
    font.setPixelSize(15);
    return font;
}

int CartColumns::moneyNeed(const QString& amount) {
    return QFontMetrics(cellFont()).horizontalAdvance(amount) + kCellGap;
}

CartColumns::CartColumns(int width, int moneyNeed) {
    const int totalShares = std::accumulate(kShares.begin(), kShares.end(), 0);
    const int code = codeWidth();
    const int free = std::max(0, width - code - kQuantityWidth - kActionsWidth - 2 * kPadding);
    // With 560 free pixels a share is 560 × 3 / 14 = 120; a widest amount of 150 widens all three
    // money columns to 150 and leaves the name 560 − 450 = 110.
    const int money = std::max(moneyNeed, free * kShares[Price] / totalShares);
    int x = kPadding;
    for (int column = 0; column < Count; ++column) {
        int columnWidth = money;
        if (column == Code)
            columnWidth = code;
        else if (column == Name)
            columnWidth = std::max(0, free - 3 * money);
        else if (column == Quantity)
            columnWidth = kQuantityWidth;
        else if (column == Actions)
            columnWidth = kActionsWidth;
        m_spans[column] = {x, columnWidth};
        x += columnWidth;
    }
}

} // namespace sales
