#pragma once

#include <QFont>

#include <array>

namespace sales {

// Where the cart table's seven columns sit for a given width, shared by the heading and
// every row so they line up: "Cód", "Produto/Serviço", "Preço", "Qtd.", "Desc.", "Subtotal",
// and the actions. The code column fits the widest item id (7 digits) and its heading;
// quantity and actions keep a fixed width; the rest share what is left. The three money columns
// are never narrower than the widest amount shown: the name gives way.
class CartColumns final {
public:
    enum Column { Code, Name, Price, Quantity, Discount, Subtotal, Actions, Count };
    static constexpr int kRowHeight = 50;
    // Between a cell's text and the next column.
    static constexpr int kCellGap = 8;
    static constexpr int kWidestCodeDigits = 7;
    // Below this the money columns could not hold a four-digit amount. An 800-pixel window
    // leaves the cart a little more.
    static constexpr int kMinimumWidth = 760;

    struct Span {
        int x = 0;
        int width = 0;
    };

    // `moneyNeed`: the width of the widest amount in the money columns, with its gap.
    CartColumns(int width, int moneyNeed);

    Span operator[](Column column) const { return m_spans[column]; }

    static QFont headingFont();
    static QFont cellFont();
    // The room an amount takes in a money column, with its gap.
    static int moneyNeed(const QString& amount);

private:
    std::array<Span, Count> m_spans;
};

} // namespace sales
