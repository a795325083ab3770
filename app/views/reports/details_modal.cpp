/*
 * Shows one professional's amounts by payment method in a table with a single page. The
 * constructor builds the table, shows the amounts at once and then fetches the backend's payment
 * methods. Each answer, including one started by the table's retry, records the failure text and
 * keeps the new list only on success. It then rebuilds the rows through refresh, which pairs
 * amount i+1 of the payments with method i, so the names fill in once the list arrives.
 */
#include "app/views/reports/details_modal.h"

#include "app/widgets/dialog_buttons.h"
#include "app/widgets/failure_notice.h"
#include "app/widgets/paginated_table.h"
#include "app/widgets/theme.h"
#include "core/backend/api_service.h"
#include "core/records/json_read.h"
#include "core/text/decimal_text.h"
#include "core/text/money_text.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports {
namespace {

using widgets::PaginatedTable;
using widgets::TableCell;
using widgets::TableRow;

constexpr int kWidth = 520;

} // namespace

DetailsModal::DetailsModal(const QList<Json>& payments, const QString& professionalName, QWidget* parent)
    : DialogCard(parent), m_payments(payments),
      m_table(new PaginatedTable(QStringLiteral("paymentMethodsTable"),
                                 {{QStringLiteral("Método de Pagamento"), Qt::AlignLeft | Qt::AlignVCenter,
                                   PaginatedTable::Sizing::Stretch},
                                  {QStringLiteral("Valor"), Qt::AlignRight | Qt::AlignVCenter}})) {
    setObjectName(QStringLiteral("paymentMethodsDialog"));
    setFixedWidth(kWidth);
    QLabel* title = widgets::dialogTitle(QStringLiteral("Métodos de Pagamentos \n") + professionalName);
    title->setObjectName(QStringLiteral("paymentMethodsTitle"));
    // A page size of 0 keeps every row on one page, the same as the report table.
    m_table->setRowsPerPage(0);
    QPushButton* close = widgets::filledButton(
        QStringLiteral("Fechar"), QStringLiteral("paymentMethodsClose"), widgets::Theme::disabled());
    connect(close, &QPushButton::clicked, this, &DetailsModal::closeRequested);
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(close);

    cardLayout()->addWidget(title);
    cardLayout()->addSpacing(10);
    cardLayout()->addWidget(m_table);
    cardLayout()->addLayout(actions);
    // The retry on the table's failure notice reruns the same fetch.
    connect(m_table, &PaginatedTable::retryRequested, this, &DetailsModal::fetchPaymentMethods);
    // refresh runs before the fetch, so the amounts show at once with empty names.
    refresh();
    fetchPaymentMethods();
}

void DetailsModal::fetchPaymentMethods() {
    ApiService::getPayment().then(this, [this](const ApiResult<QList<Payment>>& answer) {
        m_failure = widgets::loadFailureOf(answer, QStringLiteral("as formas de pagamento"));
        // On failure the previous methods list is kept, so names already shown stay.
        if (answer.ok())
            m_paymentMethods = answer.value();
        refresh();
    });
}

void DetailsModal::refresh() {
    // The first amount belongs to no payment method; the next ones to the methods in order.
    const int count = std::max(static_cast<int>(m_payments.size()) - 1, 0);
    m_table->setRows(count, [this](int index) {
        const QString name =
            index < m_paymentMethods.size() ? m_paymentMethods.at(index).name.value_or(QString()) : QString();
        // index + 1 skips the first amount; a value that cannot be parsed as a decimal shows as 0.
        const double amount = parseDecimal(textForm(m_payments.at(index + 1))).value_or(0);
        return TableRow{{TableCell::plain(name), TableCell::plain(moneyText(amount))}};
    });
    // The failure is set after the rows, so it appears over them.
    if (!m_failure.isEmpty())
        m_table->setFailure(m_failure);
}

} // namespace reports
