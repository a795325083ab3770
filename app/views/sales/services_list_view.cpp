/*
 * Keeps the services given and a quantity per service id, and rebuilds the PickerList rows from
 * them on every refresh. refresh runs at construction, after each display() and whenever the list
 * reports loaded. The list's triggered signal comes back through act(), which steps the stored
 * quantity and then either asks for the add or redraws the new number.
 */
#include "app/views/sales/services_list_view.h"

#include "app/views/sales/picker_list.h"
#include "core/records/catalogue_price.h"
#include "core/text/money_text.h"

#include <QVBoxLayout>

namespace sales {

ServicesListView::ServicesListView(QWidget* parent)
    : QWidget(parent), m_list(new PickerList(QStringLiteral("service"), false)) {
    setObjectName(QStringLiteral("servicesListView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    connect(m_list, &PickerList::triggered, this, &ServicesListView::act);
    connect(m_list, &PickerList::loaded, this, &ServicesListView::refresh);
    refresh();
}

bool ServicesListView::loading() const {
    return m_list->loading();
}

void ServicesListView::display(const QList<Service>& services, bool failed) {
    m_services = services;
    m_failed = failed;
    for (const Service& service : m_services)
        m_quantities.try_emplace(service.id.value_or(0), 1);
    refresh();
}

int ServicesListView::quantity(qint64 serviceId) const {
    const auto found = m_quantities.find(serviceId);
    // An id never displayed reads as 0.
    return found == m_quantities.end() ? 0 : found->second;
}

void ServicesListView::refresh() {
    // A failed load with nothing to show passes an empty string instead of nullopt, with no rows.
    if (m_failed && m_services.isEmpty()) {
        m_list->display(QString(), {});
        return;
    }
    std::vector<PickerRow> rows;
    for (const Service& service : m_services) {
        const int shownQuantity = quantity(service.id.value_or(0));
        const Money price = cataloguePrice(service.amount).value_or(Money());
        // The last value is true only while the shown quantity is above 0.
        rows.push_back({service.name.value_or(QString()), service.id.value_or(0), moneyText(price),
                        QString::number(shownQuantity), true, std::nullopt, shownQuantity > 0});
    }
    m_list->display(std::nullopt, rows);
}

void ServicesListView::act(PickerTable::Action action, int index) {
    if (index < 0 || index >= m_services.size())
        return;
    // stepQuantity changes the stored quantity through the reference. When it reports an add, the
    // signal goes out; otherwise the rows are rebuilt to show the new number.
    if (stepQuantity(action, m_quantities[m_services[index].id.value_or(0)]))
        emit addRequested(index);
    else
        refresh();
}

} // namespace sales
