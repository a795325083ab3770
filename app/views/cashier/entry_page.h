#pragma once

#include "app/widgets/dialog_card.h"
#include "core/backend/latest_request.h"
#include "core/records/entries_cashier.h"

#include <QList>

namespace widgets {
class PaginatedTable;
}

namespace cashier {

// "LANÇAMENTOS DO CAIXA ATUAL": the entries of the open cashier as the backend lists them
// (fetched when the dialog opens; a failed fetch says why over the table, with a retry), and the three
// kinds of new entry: an expense, a pickup ("Sangria") and a complement. The pickup and
// complement categories are read from the session when their button is pressed; a company
// without one gets a notice instead of the dialog.
class EntryPage final : public widgets::DialogCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EntryPage)

public:
    explicit EntryPage(qint64 cashierId, QWidget* parent = nullptr);

    // Shows a new dialog over everything; a click beside it closes it.
    static void show(qint64 cashierId);

signals:
    void closeRequested();

private:
    void getEntries();
    void refresh();
    // Opens the pickup or complement dialog with the category stored under `categoryKey`.
    void openMovement(QLatin1String categoryKey, const QString& operation, const QString& word);

    qint64 m_cashierId;
    QList<EntriesCashier> m_entries; // the last list that arrived
    bool m_loading = false;
    QString m_failure; // why the last fetch failed; empty when it did not
    LatestRequest m_request;
    widgets::PaginatedTable* m_table;
};

} // namespace cashier
