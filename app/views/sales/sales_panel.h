#pragma once

#include <QFrame>

class QLabel;

namespace widgets {
class Avatar;
}

namespace sales {

struct SalesPageState;

// The white panel at the right of the sale screen: the operator, the professional who served,
// the customer ("VENDA BALCÃO" for a counter sale) and the totals "SUBTOTAL", "DESCONTO" and
// "TOTAL A PAGAR".
class SalesPanel final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SalesPanel)

public:
    explicit SalesPanel(QWidget* parent = nullptr);

    void display(const SalesPageState& state);

private:
    QLabel* m_operator;
    widgets::Avatar* m_operatorAvatar;
    QLabel* m_professional;
    widgets::Avatar* m_professionalAvatar;
    QLabel* m_counterIcon;
    QWidget* m_customerAvatar;
    QLabel* m_customer;
    QLabel* m_subtotal;
    QLabel* m_discount;
    QLabel* m_total;
};

} // namespace sales
