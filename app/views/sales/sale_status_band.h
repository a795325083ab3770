#pragma once

#include "app/views/sales/sales_page_state.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace sales {

// Where the cart's sale stands while the cart cannot be paid again: "Registrando a venda…" while
// it is being posted, "Venda registrada." once made, and, when it may have been made, the warning
// to check the sales with "Já conferi, liberar o pagamento", which gives the cart back. Hidden
// while the cart is open.
class SaleStatusBand final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SaleStatusBand)

public:
    explicit SaleStatusBand(QWidget* parent = nullptr);

    void display(CartSale sale);
    QString text() const;

signals:
    // The operator has checked the sales: the cart may be paid again.
    void releaseRequested();

private:
    QLabel* m_text;
    QPushButton* m_release;
    std::optional<CartSale> m_shown;
};

} // namespace sales
