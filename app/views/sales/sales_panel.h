#pragma once

#include <QFrame>

#include <array>

class QBoxLayout;
class QGridLayout;
class QLabel;

namespace widgets {
class Avatar;
class TapArea;
} // namespace widgets

namespace sales {

struct SalesPageState;

// The white panel of the sale screen: the operator, the professional who served, the customer
// ("VENDA BALCÃO" for a counter sale) and the totals "SUBTOTAL", "DESCONTO" and "TOTAL A PAGAR".
// Beside the cart it stacks them; compact, as a bar under the cart of a narrow window, the people
// stand beside the totals, each caption beside its person. Amounts are never cut: their captions
// give way. A tap on the professional's or the customer's line asks to change them.
class SalesPanel final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SalesPanel)

public:
    explicit SalesPanel(QWidget* parent = nullptr);

    void display(const SalesPageState& state);
    void setCompact(bool compact);
    bool isCompact() const { return m_compact; }

signals:
    void professionalTapped();
    void customerTapped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void arrange();
    void fitCaptions();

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
    QLabel* m_subtotalTitle;
    QLabel* m_discountTitle;
    QLabel* m_totalTitle;
    std::array<QLabel*, 3> m_captions;
    widgets::TapArea* m_professionalLine;
    widgets::TapArea* m_customerLine;
    std::array<QWidget*, 3> m_people;
    QWidget* m_totals;
    QGridLayout* m_peopleGrid;
    QBoxLayout* m_layout;
    bool m_compact = false;
};

} // namespace sales
