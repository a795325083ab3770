/*
 * Builds the service picker. The constructor draws the empty state and loads every service once,
 * and a successful answer fills both the full list and the filtered list. Each change of the
 * search field filters the full list locally through finds(). The list view's addRequested leads
 * to add(), which hands the chosen service to SalesPage::addRow and asks to close.
 */
#include "app/views/sales/modal_services.h"

#include "app/navigator.h"
#include "app/views/sales/cart_row.h"
#include "app/views/sales/sales_page.h"
#include "app/views/sales/services_list_view.h"
#include "app/widgets/failure_notice.h"
#include "core/backend/api_service.h"
#include "core/records/catalogue_price.h"

#include <QDebug>
#include <QLineEdit>
#include <QVBoxLayout>

namespace sales {
namespace {

constexpr int kWidth = 1000;

// `lowered` must already be lower-case. The name is lowered here, and the id, being digits only,
// needs no lowering. For example, "12" finds a service with id 312 and one named "Corte 12".
bool finds(const Service& service, const QString& lowered) {
    return service.name.value_or(QString()).toLower().contains(lowered) ||
           (service.id ? QString::number(*service.id) : QString()).contains(lowered);
}

} // namespace

ModalServices::ModalServices(QWidget* parent)
    : PickerDialog(QStringLiteral("modalServices"), QStringLiteral("serviceSearchField"),
                   QStringLiteral("Pesquisar Serviço"), parent),
      m_list(new ServicesListView) {
    cardLayout()->addWidget(m_list);
    addCloseButton();
    connect(searchField(), &QLineEdit::textChanged, this, &ModalServices::filterServices);
    connect(m_list, &ServicesListView::addRequested, this, &ModalServices::add);
    // A retry loads every service again.
    connect(this, &PickerDialog::retryRequested, this, &ModalServices::fetchServices);
    refresh();
    fetchServices();
}

void ModalServices::show() {
    routes::Navigator::instance().showClosable(new ModalServices, true);
}

QSize ModalServices::sizeHint() const {
    return {kWidth, PickerDialog::sizeHint().height()};
}

void ModalServices::refresh() {
    m_list->display(m_state.filteredServices, !m_state.failure.isEmpty());
    showFailure(m_state.failure);
}

void ModalServices::fetchServices() {
    ApiService::getServices().then(this, [this](const ApiResult<QList<Service>>& answer) {
        m_state.failure = widgets::loadFailureOf(answer, QStringLiteral("os serviços"));
        if (answer.ok()) {
            m_state.allServices = answer.value();
            // A successful load resets the filtered list to every service, even if search text was
            // typed before the answer arrived.
            m_state.filteredServices = answer.value();
        }
        refresh();
    });
}

void ModalServices::filterServices(const QString& text) {
    m_state.searchText = text;
    const QString lowered = text.toLower();
    // The filtered list is rebuilt from allServices on every change, so deleting characters brings
    // services back. Before the load answers, there is nothing to filter.
    m_state.filteredServices.clear();
    for (const Service& service : m_state.allServices)
        if (finds(service, lowered))
            m_state.filteredServices.append(service);
    refresh();
}

void ModalServices::add(int index) {
    // An index from an older drawing of the list may fall outside the current results, so it is
    // ignored.
    if (index < 0 || index >= m_state.filteredServices.size())
        return;
    const Service& service = m_state.filteredServices[index];
    const std::optional<Money> price = cataloguePrice(service.amount);
    if (!price || !service.id) {
        qWarning() << "Service without a readable price or id not added:" << service.name.value_or(QString());
        return;
    }
    SalesPage::addRow(service.name.value_or(QString()), m_list->quantity(*service.id), price->toDouble(),
                      *service.id, CartRow::kService, service.courtesy_id.value_or(0), 0, false);
    emit closeRequested();
}

} // namespace sales
