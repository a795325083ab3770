#pragma once

#include "core/records/customer.h"

#include <QFrame>

namespace customer {

// One found customer on the customer page: the name in a larger size, which opens the
// customer's detail; a line with the CPF, the e-mail and the telephone, each with its icon and
// only when it has a value, and "Editar Cliente" at its right end; a thin grey divider. A click
// elsewhere on the card does nothing. Its buttons are named after the customer's id.
class CustomerCard final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomerCard)

public:
    explicit CustomerCard(const Customer& customer, QWidget* parent = nullptr);

signals:
    void detailRequested(qint64 customerId);
    void editRequested(const Customer& customer);
};

} // namespace customer
