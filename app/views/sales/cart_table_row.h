#pragma once

#include "app/views/sales/cart_row.h"

#include <QWidget>

#include <optional>

class QLabel;
class QToolButton;

namespace sales {

// One line of the cart table, for the cart row at a fixed position: code, name, price,
// minus / quantity / plus (not for an item sold by weight), discount, subtotal, and the
// courtesy (coin), discount (money sign) and removal (bin) buttons. Children are placed by
// hand along CartColumns, so a long cart redraws quickly.
class CartTableRow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CartTableRow)

public:
    enum class Action { Plus, Minus, Remove, Courtesy, Discount };

    CartTableRow(int index, QWidget* parent = nullptr);

    // Shows `row`; does nothing when it is what the line already shows.
    void display(const CartRow& row);
    // The room the widest of its amounts takes in a money column.
    int moneyNeed() const;
    // Lays the line out with money columns that hold `need` (the table's widest amount).
    void setMoneyNeed(int need);

signals:
    void triggered(sales::CartTableRow::Action action, int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* addLabel(const QString& part, Qt::Alignment alignment);
    QToolButton* addButton(const QString& part, const QIcon& icon, Action action);
    void place();
    void showName();

    int m_index;
    int m_moneyNeed = 0;
    std::optional<CartRow> m_shown;
    QLabel* m_code;
    QLabel* m_name;
    QLabel* m_price;
    QToolButton* m_minus;
    QLabel* m_quantity;
    QToolButton* m_plus;
    QLabel* m_discount;
    QLabel* m_subtotal;
    QToolButton* m_courtesy;
    QToolButton* m_discountButton;
    QToolButton* m_remove;
};

} // namespace sales
