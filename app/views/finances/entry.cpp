/*
 * Shows one day's finance entries and reacts to the page's controls. A date picked in FilterDate
 * changes m_state.startDate and fetches again. The table's retry fetches again, and the list's
 * signals open a sale or ask before deleting an entry. Each answer updates m_state, and refresh
 * redraws the list from it.
 */
#include "app/views/finances/entry.h"

#include "app/navigator.h"
#include "app/views/finances/entries_list_view.h"
#include "app/views/finances/filter_date.h"
#include "app/views/history/sales_info.h"
#include "app/widgets/confirmation_dialog.h"
#include "app/widgets/failure_notice.h"
#include "app/widgets/page_head.h"
#include "app/widgets/paginated_table.h"
#include "app/widgets/vector_icon.h"
#include "core/backend/api_service.h"
#include "core/controllers/entries_controller.h"
#include "core/records/sale.h"
#include "core/runtime/clock.h"
#include "core/session/storage_service.h"

#include <QLabel>

namespace finances {
namespace {

const QColor kHelpBlue(0x21, 0x96, 0xF3);
constexpr int kHelpIconSize = 100;

} // namespace

// The filter starts on startDate, so m_state must be built first; the header declares it before
// m_filter.
Entry::Entry(QWidget* parent)
    : QWidget(parent), m_state{{}, runtime::Clock::instance().now()},
      m_filter(new FilterDate(m_state.startDate)), m_list(new EntriesListView) {
    setObjectName(QStringLiteral("Entry"));
    // Only the start is used; the filter's end date is ignored.
    connect(m_filter, &FilterDate::changed, this,
            [this](const QDateTime& start, const QDateTime&) { filterItemsByDate(start); });
    connect(m_list, &EntriesListView::saleRequested, this, &Entry::showSale);
    connect(m_list, &EntriesListView::deleteRequested, this, &Entry::confirmDeletion);

    widgets::layOutPage(this,
                        widgets::pageTitle(QStringLiteral("LANÇAMENTOS"), QStringLiteral("entriesTitle")),
                        {m_filter}, m_list);
    connect(m_list->table(), &widgets::PaginatedTable::retryRequested, this, &Entry::fetchItems);
    // The first refresh shows the empty-list notice until the first answer arrives.
    refresh();
    fetchItems();
}

void Entry::fetchItems() {
    m_entriesRequest.then<QList<Entries>>(ApiService::getEntriesIndex(m_state.startDate), this,
                                          [this](const ApiResult<QList<Entries>>& answer) {
                                              // Every answer sets the failure, which empties it
                                              // again after a success. A failed answer keeps the
                                              // previous entries under the notice.
                                              m_state.failure = widgets::loadFailureOf(
                                                  answer, QStringLiteral("os lançamentos"));
                                              if (answer.ok())
                                                  m_state.filteredItems = answer.value();
                                              refresh();
                                          });
}

void Entry::refresh() {
    // The open cashier is read again at each refresh, so the badges and delete buttons follow it.
    m_list->setEntries(m_state.filteredItems, StorageService::openCashierId());
    if (!m_state.failure.isEmpty())
        m_list->setFailure(m_state.failure);
}

void Entry::filterItemsByDate(const QDateTime& start) {
    m_state.startDate = start;
    // The current list is redrawn at once, and the new day's entries replace it when their answer
    // comes.
    refresh();
    fetchItems();
}

void Entry::showSale(qint64 saleId) {
    // The sale is fetched again by id on each request, and shown only if the fetch succeeds.
    ApiService::saleShow(saleId).then(this, [](const ApiResult<Sale>& answer) {
        if (answer.ok())
            history::SalesInfo::show(answer.value());
        else
            widgets::showLoadFailure(QStringLiteral("a venda"), answer.error());
    });
}

void Entry::confirmDeletion(qint64 entryId) {
    auto* dialog = new widgets::ConfirmationDialog(
        {.objectName = QStringLiteral("deleteEntryDialog"),
         .icon = widgets::vectorIcon(widgets::IconName::Help, kHelpBlue, kHelpIconSize),
         .iconSize = kHelpIconSize,
         .question = QStringLiteral("Deseja excluir o lançamento?"),
         .questionPixelSize = 24,
         .questionBold = true,
         .dismissLabel = QStringLiteral("CANCELAR"),
         .dismissName = QStringLiteral("deleteEntryCancel"),
         .confirmLabel = QStringLiteral("OK"),
         .confirmName = QStringLiteral("deleteEntryOk")});
    // The controller's outcome dialogs show over the question, which only "CANCELAR" closes.
    auto* controller = new EntriesController(dialog);
    connect(dialog, &widgets::ConfirmationDialog::confirmed, controller,
            [controller, entryId] { controller->cancelEntry(entryId); });
    routes::Navigator::instance().showClosable(dialog, false);
}

} // namespace finances
