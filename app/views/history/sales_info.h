#pragma once

#include "app/widgets/dialog_card.h"
#include "core/records/sale.h"

#include <QList>

namespace history {

// The detail of one sale: customer, salesman, times, cancellation, items, payments and totals,
// with the fiscal document's issue or print and the receipt without fiscal value. It shows the
// sale as given and never fetches it again. Opened from the sales history, the sales of the
// cashier, the finance entries and the customer detail.
//
// Buttons: "FECHAR"; for a sale not cancelled that holds products, "EMITIR NFE " (no access
// key yet) or "IMPRIMIR NFE "; "IMPRIMIR RECIBO". An issue that cannot start shows "Erro" with
// the reason and leaves the detail open. A sale whose CF-e the SAT device cancelled while the
// backend has not recorded the cancellation says so under the title.
class SalesInfo final : public widgets::DialogCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SalesInfo)

public:
    // Shows the first sale of `sales` (an opener's one-sale list).
    explicit SalesInfo(const QList<Sale>& sales, QWidget* parent = nullptr);

    // Shows a new detail of `sale` over everything; a click beside it closes it.
    static void show(const Sale& sale);

signals:
    void closeRequested();

private:
    QWidget* buildTitle();
    // The line of a sale cancelled on the SAT device whose cancellation the backend lacks.
    QWidget* buildCancelPending();
    QWidget* buildSummary();
    QWidget* buildItems();
    QWidget* buildPayments();
    QLayout* buildButtons();
    QString canceledByName() const;

    void issueFiscalDocument();
    void printFiscalReceipt();
    void printReceipt();

    Sale m_sale;
};

} // namespace history
