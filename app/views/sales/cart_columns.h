#pragma once

#include <array>

namespace sales {

// Where the cart table's seven columns sit for a given width, shared by the heading and
// every row so they line up: "Cód", "Produto/Serviço", "Preço", "Qtd.", "Desc.", "Subtotal",
// and the actions. Quantity and actions keep a fixed width; the rest share what is left.
class CartColumns final {
public:
    enum Column { Code, Name, Price, Quantity, Discount, Subtotal, Actions, Count };
    static constexpr int kRowHeight = 50;
    // Below this the money columns could not hold a four-digit amount. An 800-pixel window
    // leaves the cart a little more.
    static constexpr int kMinimumWidth = 760;

    struct Span {
        int x = 0;
        int width = 0;
    };

    explicit CartColumns(int width);

    Span operator[](Column column) const { return m_spans[column]; }

private:
    std::array<Span, Count> m_spans;
};

} // namespace sales
