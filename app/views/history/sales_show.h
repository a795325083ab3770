#pragma once

#include "app/views/history/sales_list_view.h"
#include "core/backend/latest_request.h"
#include "core/records/professional.h"
#include "core/records/sale.h"

#include <QDateTime>
#include <QList>
#include <QWidget>

#include <optional>

class QComboBox;
class SalesController;

namespace sales {
class SaleStatusBand;
}

namespace history {

class FilterDate;

// What the sales history shows and asks for.
struct SalesState {
    QList<Sale> filteredSales;           // the answer to the latest request for sales
    QList<Professional> allProfessional; // the salesmen offered
    std::optional<QDateTime> saleDate;   // the day asked for; absent: now
    std::optional<qint64> salesmanId;    // absent: every salesman
    bool salesLoaded = false;            // an answer (or a failure) has arrived
    // Why the latest request for sales, or for the salesmen, failed; empty when it did not.
    QString salesFailure;
    QString salesmenFailure;
};

// The home page's body 1: the sales of one day, of one salesman or of all, with each sale's
// detail, e-mail and cancellation, and "Nova", which pushes a new home page on the sales page
// over this one (which stays underneath with its filters). Only the answer to the latest
// filter is shown, from its first page; a failed load says why over the list as it was, and
// its retry asks again for what failed. After a
// cancellation the list is asked for again 4 s later, when the backend shows the new status,
// and stays on the page the operator was on. While a sale is being registered, or may have been
// made, a band over the list says so (and releases the counter once the operator has checked).
class SalesShow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SalesShow)

public:
    static constexpr auto kRefreshDelay = std::chrono::seconds(4);

    explicit SalesShow(QWidget* parent = nullptr);
    ~SalesShow() override;

    const SalesState& state() const { return m_state; }

private:
    using Start = SalesListView::Start;

    void fetchSales(Start start = Start::FirstPage);
    void fetchProfessionals();
    void retry();
    void refresh(Start start = Start::FirstPage);
    void refreshSalesmen();
    void refreshCounterHold();
    void addSalesmenFailure();
    void chooseSalesman(int index);
    void chooseDay(const QDate& day);
    void refreshLater();
    void viewSale(const Sale& sale);
    void cancelSale(const Sale& sale);

    SalesState m_state;
    LatestRequest m_salesRequest;
    SalesController* m_salesController;
    sales::SaleStatusBand* m_counterHold;
    QComboBox* m_salesman;
    FilterDate* m_date;
    SalesListView* m_list;
};

} // namespace history
