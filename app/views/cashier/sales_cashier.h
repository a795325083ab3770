#pragma once

#include "app/widgets/dialog_card.h"
#include "core/records/sale.h"

#include <QList>

class SalesController;

namespace cashier {

// "VENDAS DO CAIXA ATUAL": the sales of the open cashier as given (never fetched again), the
// last one first, each with its status badge ("REALIZADA", "CANCELADA"), customer ("VENDA
// BALCÃO" for a counter sale), salesman, discount and total as plain decimals ("R$10.0"), and
// its actions: cancel (a sale not cancelled), the detail, and the e-mail of a sale with its
// authorised XML. Buttons are named cashierCancelSale<id>, cashierViewSale<id> and
// cashierEmailSale<id>.
class SalesCashier final : public widgets::DialogCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SalesCashier)

public:
    explicit SalesCashier(const QList<Sale>& sales, QWidget* parent = nullptr);

    // Shows a new dialog over everything; a click beside it closes it.
    static void show(const QList<Sale>& sales);

signals:
    void closeRequested();

private:
    QList<Sale> m_sales;
    SalesController* m_salesController;
};

} // namespace cashier
