#pragma once

#include "app/widgets/table_row.h"
#include "core/records/entries.h"

#include <QList>
#include <QWidget>

#include <optional>

namespace widgets {
class PaginatedTable;
}

namespace finances {

// The finance entries of one day, every entry on one page: its time, a green plus for money in
// ("C") or a red minus, the amount in green or red, what it relates to, whether its cashier is
// the one open on this workstation ("ABERTO") or not ("FECHADO"), its author and description.
// An entry of a sale ("VENDA <id>") opens the sale from its text or its search button
// (entrySale<entry id>); a manual entry ("Complemento", "Despesa") of the open cashier offers
// its deletion (deleteEntry<entry id>); other manual entries offer nothing.
class EntriesListView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EntriesListView)

public:
    static constexpr int kRowHeight = 35;

    explicit EntriesListView(QWidget* parent = nullptr);

    // `openCashierId`: the cashier open on this workstation, none when unknown.
    void setEntries(const QList<Entries>& entries, std::optional<qint64> openCashierId);
    // Why the entries could not be loaded, over those shown; with none, no "Nenhum item
    // encontrado" either: nothing is known of the day.
    void setFailure(const QString& failure);

    widgets::PaginatedTable* table() const { return m_table; }

signals:
    void saleRequested(qint64 saleId);
    void deleteRequested(qint64 entryId);

private:
    widgets::TableRow row(const Entries& entry, std::optional<qint64> openCashierId);

    widgets::PaginatedTable* m_table;
    QList<Entries> m_entries;
};

} // namespace finances
