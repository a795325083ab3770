#pragma once

#include "app/widgets/table_row.h"
#include "core/records/sale_per_professional.h"

#include <QList>
#include <QWidget>

namespace widgets {
class PaginatedTable;
}

namespace reports {

// The report's table, every professional on one page: name, number of sales, products,
// services, average ticket and overall total, and a search button that opens the payment
// methods (paymentMethods<row>); then the totals line on grey. A count or amount that is
// absent or unreadable shows as 0 and counts as 0 in the totals.
class SaleProfessionalListView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SaleProfessionalListView)

public:
    explicit SaleProfessionalListView(QWidget* parent = nullptr);

    void setItems(const QList<SalePerProfessional>& items);

    widgets::PaginatedTable* table() const { return m_table; }

signals:
    void paymentMethodsRequested(const SalePerProfessional& item);

private:
    widgets::TableRow row(int index);

    widgets::PaginatedTable* m_table;
    QList<SalePerProfessional> m_items;
};

} // namespace reports
