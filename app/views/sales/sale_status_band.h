#pragma once

#include "app/views/sales/sales_page_state.h"
#include "core/controllers/sale_hold.h"

#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace sales {

// Why the counter takes no payment now, over the page that shows it: "Registrando a venda…" while
// the page's cart is being registered, that another sale is being registered when it is not this
// page's, "Venda registrada." with "NOVA VENDA" once the page's cart is sold, and, while a sale
// may have been made, the warning to check the sales with "Já conferi, liberar o pagamento", which
// releases the counter from whichever page it is pressed. Hidden while payments are taken.
class SaleStatusBand final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SaleStatusBand)

public:
    explicit SaleStatusBand(QWidget* parent = nullptr);

    // `own` is where the cart of the page showing the band stands (CartSale::Open for a page
    // without a cart); `counter`, the counter's hold.
    void display(CartSale own, SaleHold::State counter);
    QString text() const;

signals:
    // The page's cart is sold: the operator goes on to the next sale.
    void newSaleRequested();

private:
    enum class Shown { Nothing, Posting, AnotherPosting, Made, Unconfirmed };
    static Shown shownFor(CartSale own, SaleHold::State counter);

    QLabel* m_text;
    QPushButton* m_release;
    QPushButton* m_newSale;
    std::optional<Shown> m_shown;
};

} // namespace sales
