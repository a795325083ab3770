#pragma once

#include "app/widgets/table_row.h"
#include "core/records/sale.h"

#include <QList>
#include <QWidget>

#include <optional>

namespace widgets {
class PaginatedTable;
}

namespace history {

// The sales history's table: one row per sale, the last sale of the list first, with its
// status mark, id, "dd/MM/yyyy HH:mm", customer ("Venda Balcão" for a counter sale, a coin for
// a courtesy item, a cash note for loyalty points), salesman, discount, total and actions:
// view always; cancel for a sale not cancelled of the cashier open on this workstation; e-mail
// for a sale with its authorised XML. Buttons are named viewSale<id>, cancelSale<id> and
// emailSale<id>.
class SalesListView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SalesListView)

public:
    static constexpr int kRowsPerPage = 10;

    explicit SalesListView(QWidget* parent = nullptr);

    // Where a new list starts: on page 1, or on the page shown before when it still exists.
    enum class Start { FirstPage, SamePage };

    // Shows `sales`; `openCashierId` is the cashier whose sales can be cancelled here.
    void setSales(const QList<Sale>& sales, std::optional<qint64> openCashierId, Start start);
    void setLoading();

    widgets::PaginatedTable* table() const { return m_table; }

signals:
    void viewRequested(const Sale& sale);
    void emailRequested(qint64 saleId);
    void cancelRequested(const Sale& sale);

private:
    widgets::TableRow row(const Sale& sale, std::optional<qint64> openCashierId);

    widgets::PaginatedTable* m_table;
    QList<Sale> m_sales;
};

} // namespace history
