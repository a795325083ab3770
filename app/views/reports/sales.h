#pragma once

#include "core/backend/latest_request.h"
#include "core/records/sale_per_professional.h"

#include <QDateTime>
#include <QList>
#include <QWidget>

namespace reports {

class FilterDate;
class SaleProfessionalListView;

// What the sales-per-professional report shows and asks for.
struct SalesState {
    QList<SalePerProfessional> filteredItems; // the answer to the latest request
    QDateTime startDate;                      // the period: now to now at first
    QDateTime endDate;
    QString failure; // why the latest request failed; empty when it did not
};

// The home page's body 8: "VENDAS POR PROFISSIONAL", one line per professional for a period of
// sale dates with the totals after them, fetched when the page is made and for every period
// completed in the filter. Only the answer to the latest request is shown; a failed one says why
// over the lines as they were, with a retry. A line opens that professional's amounts by payment method.
class Sales final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Sales)

public:
    explicit Sales(QWidget* parent = nullptr);

    const SalesState& state() const { return m_state; }

private:
    void fetchItems();
    void refresh();
    void filterItemsByDate(const QDateTime& start, const QDateTime& end);
    void showPaymentMethods(const SalePerProfessional& item);

    SalesState m_state;
    LatestRequest m_itemsRequest;
    FilterDate* m_filter;
    SaleProfessionalListView* m_list;
};

} // namespace reports
