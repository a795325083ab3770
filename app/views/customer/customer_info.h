#pragma once

#include "app/widgets/dialog_card.h"
#include "core/text/json.h"

class QLabel;
class QScrollArea;

namespace widgets {
class PaginatedTable;
}

namespace customer {

// "Detalhes do Cliente": one customer's registration data at the left (two fifths) and the
// last visits at the right (three fifths), each visit's sale detail behind its search button.
// The customer is fetched when the detail opens; until then it shows as an empty customer: " - "
// for the e-mail and the telephone, "-" for the address, no birth date and no visits. A fetch
// that fails says why over the visits, with a retry. The content is at most 500 high and
// scrolls; "FECHAR" closes it.
class CustomerInfo final : public widgets::DialogCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomerInfo)

public:
    static constexpr int kContentHeight = 500;

    explicit CustomerInfo(qint64 customerId, QWidget* parent = nullptr);

    // Shows a new detail over everything; a click beside it closes it.
    static void show(qint64 customerId);

    const Json& customerDetails() const { return m_customerDetails; }

signals:
    void closeRequested();

private:
    void fetchCustomerDetails();
    void refresh();
    QWidget* buildData();
    void viewSale(qint64 saleId);

    qint64 m_customerId;
    Json m_customerDetails = Json::object();
    QString m_failure; // why the customer could not be had; empty when it was
    QWidget* m_data;
    widgets::PaginatedTable* m_visits;
    QScrollArea* m_scroll;
};

} // namespace customer
