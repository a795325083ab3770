#pragma once

#include "app/widgets/table_row.h"
#include "core/records/cashier.h"

#include <QList>
#include <QWidget>

#include <optional>

namespace widgets {
class PaginatedTable;
}

namespace cashiers {

// "CAIXAS": one row per cashier session in the backend's order, with its opening, its closing
// ("-" in both closed columns while nobody closed it), the opening value and the gross sales.
// The first cashier of the whole list offers the reopen button (reopenCashier) unless it is the
// one open on this workstation; every row offers its details (cashierDetails<id>).
class CashiersListView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CashiersListView)

public:
    static constexpr int kRowHeight = 45;

    explicit CashiersListView(QWidget* parent = nullptr);

    // `openCashierId`: the cashier open on this workstation, none when unknown.
    void setCashiers(const QList<Cashier>& cashiers, std::optional<qint64> openCashierId);

    widgets::PaginatedTable* table() const { return m_table; }

signals:
    void reopenRequested();
    void detailsRequested(qint64 cashierId);

private:
    widgets::TableRow row(int index, std::optional<qint64> openCashierId);

    widgets::PaginatedTable* m_table;
    QList<Cashier> m_cashiers;
};

} // namespace cashiers
