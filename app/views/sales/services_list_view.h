#pragma once

#include "app/views/sales/picker_table.h"
#include "core/records/service.h"

#include <QList>
#include <QWidget>

#include <map>

namespace sales {

class PickerList;

// The service picker's results: a table of the services given, in their order (an empty list is
// an empty table, without a message): the name, "COD: " and the id, the price (R$ 0,00 when it
// cannot be read), a stepper and "Adicionar". During its first second the table's place shows
// the loading placeholder instead, whatever has arrived, unless the list failed and has nothing
// to show: then the place stays empty under the failure, as nothing more is on its way.
//
// Quantities are kept per service for the list's life: 1 when first shown; "+" always adds 1,
// "−" takes 1 away while it is above 0. At 0 "Adicionar" is disabled and a tap on the name does
// nothing.
class ServicesListView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ServicesListView)

public:
    explicit ServicesListView(QWidget* parent = nullptr);

    void display(const QList<Service>& services, bool failed);
    int quantity(qint64 serviceId) const;
    bool loading() const;

signals:
    // "Adicionar", or a tap on the name, for the service at `index` of the list displayed, while
    // its quantity is above 0.
    void addRequested(int index);

private:
    void refresh();
    void act(PickerTable::Action action, int index);

    QList<Service> m_services;
    bool m_failed = false;
    std::map<qint64, int> m_quantities;
    PickerList* m_list;
};

} // namespace sales
