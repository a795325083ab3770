#include "app/views/reports/sales.h"

#include "app/navigator.h"
#include "app/views/reports/details_modal.h"
#include "app/views/reports/filter_date.h"
#include "app/views/reports/sale_professional_list_view.h"
#include "app/widgets/page_head.h"
#include "core/backend/api_service.h"
#include "core/runtime/clock.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace reports {

Sales::Sales(QWidget* parent)
    : QWidget(parent), m_state{{}, runtime::Clock::instance().now(), runtime::Clock::instance().now()},
      m_filter(new FilterDate(m_state.startDate, m_state.endDate)), m_list(new SaleProfessionalListView) {
    setObjectName(QStringLiteral("Sales"));
    connect(m_filter, &FilterDate::changed, this, &Sales::filterItemsByDate);
    connect(m_list, &SaleProfessionalListView::paymentMethodsRequested, this, &Sales::showPaymentMethods);

    auto* head = new QHBoxLayout;
    head->addWidget(
        widgets::pageTitle(QStringLiteral("VENDAS POR PROFISSIONAL"), QStringLiteral("salesReportTitle")));
    head->addStretch();
    head->addWidget(m_filter);
    auto* scroll = new QScrollArea;
    scroll->setWidget(m_list);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 8);
    layout->setSpacing(12);
    layout->addLayout(head);
    layout->addWidget(scroll, 1);
    refresh();
    fetchItems();
}

void Sales::fetchItems() {
    const quint64 request = ++m_request;
    ApiService::getSalesPerProfessional(m_state.endDate, m_state.startDate)
        .then(this, [this, request](const ApiResult<QList<SalePerProfessional>>& answer) {
            if (request != m_request)
                return;
            if (!answer.ok()) {
                qWarning() << "Sales per professional not loaded:" << answer.error().message;
                return;
            }
            m_state.filteredItems = answer.value();
            refresh();
        });
}

void Sales::refresh() {
    m_list->setItems(m_state.filteredItems);
}

void Sales::filterItemsByDate(const QDateTime& start, const QDateTime& end) {
    m_state.startDate = start;
    m_state.endDate = end;
    refresh();
    fetchItems();
}

void Sales::showPaymentMethods(const SalePerProfessional& item) {
    routes::Navigator::instance().showClosable(
        new DetailsModal(item.payments, item.professional_name.value_or(QString())), true);
}

} // namespace reports
