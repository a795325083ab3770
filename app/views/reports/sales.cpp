/*
 * Builds the report page and holds its state. The constructor places the filter and the list,
 * shows the empty list and starts a fetch. fetchItems asks the backend through m_itemsRequest,
 * stores the failure text and, on success, the items. refresh then passes the items to the list
 * and lays any failure over it. A completed filter period replaces the stored dates and fetches
 * again.
 */
#include "app/views/reports/sales.h"

#include "app/navigator.h"
#include "app/views/reports/details_modal.h"
#include "app/views/reports/filter_date.h"
#include "app/views/reports/sale_professional_list_view.h"
#include "app/widgets/failure_notice.h"
#include "app/widgets/page_head.h"
#include "app/widgets/paginated_table.h"
#include "core/backend/api_service.h"
#include "core/runtime/clock.h"

#include <QLabel>

namespace reports {

Sales::Sales(QWidget* parent)
    : QWidget(parent), m_state{{}, runtime::Clock::instance().now(), runtime::Clock::instance().now()},
      m_filter(new FilterDate(m_state.startDate, m_state.endDate)), m_list(new SaleProfessionalListView) {
    setObjectName(QStringLiteral("Sales"));
    connect(m_filter, &FilterDate::changed, this, &Sales::filterItemsByDate);
    connect(m_list, &SaleProfessionalListView::paymentMethodsRequested, this, &Sales::showPaymentMethods);

    widgets::layOutPage(
        this,
        widgets::pageTitle(QStringLiteral("VENDAS POR PROFISSIONAL"), QStringLiteral("salesReportTitle")),
        {m_filter}, m_list);
    // The table's retry reruns fetchItems with the period as it stands.
    connect(m_list->table(), &widgets::PaginatedTable::retryRequested, this, &Sales::fetchItems);
    refresh();
    fetchItems();
}

void Sales::fetchItems() {
    m_itemsRequest.then<QList<SalePerProfessional>>(
        ApiService::getSalesPerProfessional(m_state.endDate, m_state.startDate), this,
        [this](const ApiResult<QList<SalePerProfessional>>& answer) {
            m_state.failure = widgets::loadFailureOf(answer, QStringLiteral("o relatório"));
            if (answer.ok())
                m_state.filteredItems = answer.value();
            refresh();
        });
}

void Sales::refresh() {
    m_list->setItems(m_state.filteredItems);
    if (!m_state.failure.isEmpty())
        m_list->table()->setFailure(m_state.failure);
}

void Sales::filterItemsByDate(const QDateTime& start, const QDateTime& end) {
    m_state.startDate = start;
    m_state.endDate = end;
    // The old items are redrawn at once; the answer for the new period replaces them when it
    // arrives.
    refresh();
    fetchItems();
}

void Sales::showPaymentMethods(const SalePerProfessional& item) {
    routes::Navigator::instance().showClosable(
        new DetailsModal(item.payments, item.professional_name.value_or(QString())), true);
}

} // namespace reports
