#pragma once

#include "app/views/sales/picker_dialog.h"
#include "core/records/service.h"

#include <QList>

namespace sales {

class ServicesListView;

// What the service picker shows; ModalServices::refresh() draws it.
struct ModalServicesState {
    QList<Service> allServices;      // every service of the company, in the backend's order
    QList<Service> filteredServices; // those the search text finds
    QString searchText;
    QString failure; // why the load failed; empty when it did not
};

// The service picker of the sale screen, 1000 wide: "Pesquisar Serviço", the results (see
// ServicesListView) and "Fechar". Opening it loads every service once; a failed load says why,
// with a retry.
//
// Contract:
// - every change of the field filters the loaded services locally, never asking the backend: a
//   service is kept when its name or its id in decimal contains the text, without regard to case
//   (an empty text keeps them all);
// - adding (the name or "Adicionar", at a quantity above 0) hands the name, the quantity, the
//   price, the id, "Service", the courtesy id (0 without one), stock 0 and not sold by weight to
//   the live sales page's cart, then closes; a service whose price cannot be read is not added
//   and the picker stays;
// - "Fechar", a click beside it or Escape close it without adding.
class ModalServices final : public PickerDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModalServices)

public:
    explicit ModalServices(QWidget* parent = nullptr);

    // Shows a new picker over everything on screen, its search field focused.
    static void show();

    const ModalServicesState& state() const { return m_state; }
    void refresh();

    QSize sizeHint() const override;

private:
    void fetchServices();
    void filterServices(const QString& text);
    void add(int index);

    ModalServicesState m_state;
    ServicesListView* m_list;
};

} // namespace sales
