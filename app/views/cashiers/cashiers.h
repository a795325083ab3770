#pragma once

#include "core/backend/latest_request.h"
#include "core/records/cashier.h"

#include <QList>
#include <QWidget>

class CashierController;

namespace cashiers {

class CashiersListView;

// What the cashier page shows.
struct CashiersState {
    QList<Cashier> allCashiers; // the backend's latest answer; empty until one arrives
    QString failure;            // why the last fetch failed; empty when it did not
};

// The home page's body 5: the cashier sessions of the company, fetched once when the page is
// made. A row's details fetch that cashier's position and show it; the reopen button asks first
// ("REABRIR CAIXA") and then has the backend reopen its most recent cashier (CashierController),
// after which the application starts again on the sales page, unless the operator has left the
// page meanwhile. A list, a position or a reopening that fails says why; the list with a retry,
// over the cashiers shown last.
class Cashiers final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Cashiers)

public:
    explicit Cashiers(QWidget* parent = nullptr);

    const CashiersState& state() const { return m_state; }

private:
    void fetchCashiers();
    void refresh();
    void confirmReopen();
    void showDetails(qint64 cashierId);

    CashiersState m_state;
    LatestRequest m_cashiersRequest;
    CashiersListView* m_list;
    CashierController* m_cashierController;
};

} // namespace cashiers
