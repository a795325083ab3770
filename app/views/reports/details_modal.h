#pragma once

#include "app/widgets/dialog_card.h"
#include "core/records/payment.h"
#include "core/text/json.h"

#include <QList>

namespace widgets {
class PaginatedTable;
}

namespace reports {

// "Métodos de Pagamentos" of one professional: the amounts of `payments` after its first,
// each named after the payment method at the same position of the backend's list (fetched each
// time the dialog opens; until it arrives, or when it fails, or past its end, the name is
// empty). An amount that is not a number shows 0. "Fechar" closes it.
class DetailsModal final : public widgets::DialogCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DetailsModal)

public:
    DetailsModal(const QList<Json>& payments, const QString& professionalName, QWidget* parent = nullptr);

    const QList<Payment>& paymentMethods() const { return m_paymentMethods; }

signals:
    void closeRequested();

private:
    void fetchPaymentMethods();
    void refresh();

    QList<Json> m_payments;
    QList<Payment> m_paymentMethods;
    QString m_failure; // why the payment methods could not be had; empty when they were
    widgets::PaginatedTable* m_table;
};

} // namespace reports
