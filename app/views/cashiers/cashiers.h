#pragma once

#include "core/records/cashier.h"

#include <QList>
#include <QWidget>

namespace cashiers {

class CashiersListView;

// What the cashier page shows.
struct CashiersState {
    QList<Cashier> allCashiers; // the backend's answer; empty until it arrives or when it failed
};

// The home page's body 5: the cashier sessions of the company, fetched once when the page is
// made. A row's details fetch that cashier's position and show it; the reopen button asks first
// ("REABRIR CAIXA") and then has the backend reopen its most recent cashier, after which the
// application starts again on the sales page. Failures go to the console only.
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
    CashiersListView* m_list;
};

} // namespace cashiers
