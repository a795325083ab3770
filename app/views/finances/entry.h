#pragma once

#include "core/backend/latest_request.h"
#include "core/records/entries.h"

#include <QDateTime>
#include <QList>
#include <QWidget>

namespace finances {

class EntriesListView;
class FilterDate;

// What the finance entries page shows and asks for.
struct EntryState {
    QList<Entries> filteredItems; // the answer to the latest request for entries
    QDateTime startDate;          // the day asked for: now at first, midnight of a picked day later
    QString failure;              // why the latest request failed; empty when it did not
};

// The home page's body 4: the finance entries of one day ("LANÇAMENTOS"), fetched when the page
// is made and again for every day picked (the same day too). Only the answer to the latest
// request is shown; a failed one says why over the list as it was, with a retry. A sale entry opens the
// sale's detail; deleting a manual entry asks first ("Deseja excluir o lançamento?"): "OK" has the backend
// delete it and keeps the question open (the outcome shows over it), "CANCELAR" closes it. The list is not
// fetched again after a deletion.
class Entry final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Entry)

public:
    explicit Entry(QWidget* parent = nullptr);

    const EntryState& state() const { return m_state; }

private:
    void fetchItems();
    void refresh();
    void filterItemsByDate(const QDateTime& start);
    void showSale(qint64 saleId);
    void confirmDeletion(qint64 entryId);

    EntryState m_state;
    LatestRequest m_entriesRequest;
    FilterDate* m_filter;
    EntriesListView* m_list;
};

} // namespace finances
