#pragma once

#include "app/views/sales/cart_table_row.h"

#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QScrollArea;

namespace sales {

class Cart;

// The cart as a white table under the quick-pick cards: a heading ("Cód", "Produto/Serviço",
// "Preço", "Qtd.", "Desc.", "Subtotal", actions), one 50-high line per cart row, scrolling when
// the lines do not fit; "Nenhum Item Adicionado" while the cart is empty. Lines are kept
// between redraws and only changed rows are redrawn.
class CartTable final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CartTable)

public:
    explicit CartTable(QWidget* parent = nullptr);

    void display(const Cart& cart);
    // Scrolls the row at `index` into sight, once the table has grown to hold it.
    void showRow(int index);

signals:
    void triggered(sales::CartTableRow::Action action, int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Places the lines from `first` on, and the empty-cart message.
    void placeLines(std::size_t first);
    void revealRow();
    void placeHeadings();

    QWidget* m_heading;
    QScrollArea* m_scroll;
    QWidget* m_body;
    QLabel* m_empty;
    std::vector<CartTableRow*> m_lines;
    std::optional<int> m_rowToShow;
    int m_moneyNeed = 0; // the widest amount shown, for the money columns
};

} // namespace sales
