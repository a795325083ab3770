#include "app/views/cashiers/cashiers.h"

#include "app/navigator.h"
#include "app/views/cashiers/cashier_details_modal.h"
#include "app/views/cashiers/cashiers_list_view.h"
#include "app/widgets/confirmation_dialog.h"
#include "app/widgets/failure_notice.h"
#include "app/widgets/page_head.h"
#include "app/widgets/paginated_table.h"
#include "core/backend/api_service.h"
#include "core/controllers/business_controllers.h"
#include "core/records/position_cashier.h"
#include "core/session/storage_service.h"

namespace cashiers {

// Runs the cashier page. It owns the list view and the page state, fetches the cashier list
// through a LatestRequest, and redraws the list from m_state on each refresh. The constructor
// draws once before any answer, so the table starts empty, and then fetches; the table's retry
// fetches again. Reopen and details arrive as list-view signals. Reopen is handled by a
// confirmation and CashierController, details by a position fetch that opens CashierDetailsModal.
Cashiers::Cashiers(QWidget* parent)
    : QWidget(parent), m_list(new CashiersListView), m_cashierController(new CashierController(this)) {
    setObjectName(QStringLiteral("Cashiers"));
    connect(m_list, &CashiersListView::reopenRequested, this, &Cashiers::confirmReopen);
    connect(m_list, &CashiersListView::detailsRequested, this, &Cashiers::showDetails);
    widgets::layOutPage(this, nullptr, {}, m_list);
    connect(m_list->table(), &widgets::PaginatedTable::retryRequested, this, &Cashiers::fetchCashiers);
    refresh();
    fetchCashiers();
}

void Cashiers::fetchCashiers() {
    m_cashiersRequest.then<QList<Cashier>>(
        ApiService::getCashiers(), this, [this](const ApiResult<QList<Cashier>>& answer) {
            // The failure text is replaced on every answer, but a failed answer keeps the previous
            // allCashiers, so the failure shows over the list shown last.
            m_state.failure = widgets::loadFailureOf(answer, QStringLiteral("os caixas"));
            if (answer.ok())
                m_state.allCashiers = answer.value();
            refresh();
        });
}

void Cashiers::refresh() {
    // The stored open-cashier id is read anew on each refresh, and the failure is set on the table
    // after the rows.
    m_list->setCashiers(m_state.allCashiers, StorageService::openCashierId());
    if (!m_state.failure.isEmpty())
        m_list->table()->setFailure(m_state.failure);
}

void Cashiers::confirmReopen() {
    auto* dialog =
        new widgets::ConfirmationDialog({.objectName = QStringLiteral("reopenCashierDialog"),
                                         .title = QStringLiteral("REABRIR CAIXA"),
                                         .question = QStringLiteral("Deseja realmente reabrir o caixa?"),
                                         .dismissLabel = QStringLiteral("CANCELAR"),
                                         .dismissName = QStringLiteral("reopenCashierCancel"),
                                         .confirmLabel = QStringLiteral("Confirmar"),
                                         .confirmName = QStringLiteral("reopenCashierConfirm")});
    routes::Navigator::instance().showClosable(dialog, true);
    // The backend reopens its most recent cashier, the first of the list: the request names none.
    // A refusal leaves the confirmation open; the new home page takes every dialog away.
    const std::optional<qint64> newest =
        m_state.allCashiers.isEmpty() ? std::nullopt : m_state.allCashiers.first().id;
    // newest is captured when the dialog opens, so a refresh while it is open does not change
    // which id reaches reopen.
    connect(dialog, &widgets::ConfirmationDialog::confirmed, this,
            [this, newest] { m_cashierController->reopen(newest); });
}

void Cashiers::showDetails(qint64 cashierId) {
    // This fetch goes through no LatestRequest, so each click starts its own request and opens its
    // own modal or failure notice.
    ApiService::getCashierPosition(cashierId).then(this, [](const ApiResult<QList<PositionCashier>>& answer) {
        if (answer.ok())
            CashierDetailsModal::show(answer.value());
        else
            widgets::showLoadFailure(QStringLiteral("os detalhes do caixa"), answer.error());
    });
}

} // namespace cashiers
