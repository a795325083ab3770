/*
 * Builds the sales history page: a header with the salesman filter and the day filter, the status
 * band for a held counter sale, a "Nova" button and the sales table in a scroll area. Every change
 * of filter, retry or delayed refresh goes through fetchSales, which stores the answer or its
 * failure in m_state and calls refresh. refresh is the only place that pushes m_state into the
 * list and rebuilds the salesman combo box. fetchProfessionals fills the combo box independently;
 * each answer redraws the page without moving the table off its current page.
 */
#include "app/views/history/sales_show.h"

#include "app/navigator.h"
#include "app/views/history/cancel_sale_dialog.h"
#include "app/views/history/filter_date.h"
#include "app/views/history/sales_info.h"
#include "app/views/sales/email_send_modal.h"
#include "app/views/sales/sale_status_band.h"
#include "app/views/shell/pages.h"
#include "app/widgets/dialog_buttons.h"
#include "app/widgets/failure_notice.h"
#include "app/widgets/paginated_table.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/theme.h"
#include "core/backend/api_service.h"
#include "core/controllers/sales_controller.h"
#include "core/runtime/clock.h"
#include "core/runtime/scheduler.h"
#include "core/session/storage_service.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace history {
namespace {

const QString kAllSalesmen = QStringLiteral("none");
// Page index given to shell::Pages::home when "Nova" pushes a fresh home page.
constexpr int kSalesPageIndex = 0;

} // namespace

// The date filter starts on today's date from runtime::Clock, while m_state.saleDate stays absent
// until a day is chosen, so the first fetch asks for now.
SalesShow::SalesShow(QWidget* parent)
    : QWidget(parent), m_salesController(new SalesController(this)), m_counterHold(new sales::SaleStatusBand),
      m_salesman(new QComboBox),
      m_date(new FilterDate(QStringLiteral("Data de Venda"), runtime::Clock::instance().now().date())),
      m_list(new SalesListView) {
    setObjectName(QStringLiteral("SalesShow"));

    auto* title = widgets::plainLabel(QStringLiteral("VENDAS"));
    title->setStyleSheet(QStringLiteral("font-size: 24px; font-weight: 600;"));
    m_salesman->setObjectName(QStringLiteral("salesmanFilter"));
    m_salesman->setFixedWidth(230);
    m_salesman->setMinimumHeight(40);
    m_salesman->setToolTip(QStringLiteral("Profissional"));
    // activated, not currentIndexChanged, so the clear and refill in refreshSalesmen do not
    // trigger a fetch.
    connect(m_salesman, qOverload<int>(&QComboBox::activated), this, &SalesShow::chooseSalesman);
    connect(m_date, &FilterDate::changed, this, &SalesShow::chooseDay);
    auto* header = new QHBoxLayout;
    header->addWidget(title);
    header->addStretch();
    header->addWidget(m_salesman, 0, Qt::AlignBottom);
    header->addSpacing(12);
    header->addWidget(m_date, 0, Qt::AlignBottom);

    QPushButton* newSale = widgets::filledButton(QStringLiteral("Nova"), QStringLiteral("newSaleButton"),
                                                 widgets::Theme::primary());
    connect(newSale, &QPushButton::clicked, this,
            [] { routes::Navigator::instance().push(shell::Pages::home(kSalesPageIndex)); });
    auto* actions = new QHBoxLayout;
    actions->addWidget(newSale);
    actions->addStretch();

    connect(m_list, &SalesListView::viewRequested, this, &SalesShow::viewSale);
    connect(m_list, &SalesListView::cancelRequested, this, &SalesShow::cancelSale);
    // The sale id goes straight to the static EmailSendModal::show; this page keeps no state for
    // it.
    connect(m_list, &SalesListView::emailRequested, this, &sales::EmailSendModal::show);
    auto* scroll = new QScrollArea;
    scroll->setWidget(m_list);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 8);
    layout->setSpacing(12);
    layout->addLayout(header);
    layout->addWidget(m_counterHold);
    layout->addLayout(actions);
    layout->addWidget(scroll, 1);

    // The table's retry is routed to retry, which asks again only for the loads whose failure text
    // is set.
    connect(m_list->table(), &widgets::PaginatedTable::retryRequested, this, &SalesShow::retry);
    // The band is drawn once now, because changed only reports later changes of SaleHold.
    connect(&SaleHold::instance(), &SaleHold::changed, this, &SalesShow::refreshCounterHold);
    refreshCounterHold();
    refresh();
    fetchSales();
    fetchProfessionals();
}

SalesShow::~SalesShow() = default;

void SalesShow::fetchSales(Start start) {
    // With no chosen day, each fetch asks for the current moment, not the moment the page was
    // made.
    const QDateTime day = m_state.saleDate.value_or(runtime::Clock::instance().now());
    // salesLoaded is not cleared first, so the previous list stays shown until the new answer
    // comes; start defaults to FirstPage for filter changes.
    m_salesRequest.then<QList<Sale>>(ApiService::getSales(day, m_state.salesmanId), this,
                                     [this, start](const ApiResult<QList<Sale>>& answer) {
                                         m_state.salesFailure =
                                             widgets::loadFailureOf(answer, QStringLiteral("as vendas"));
                                         // On failure filteredSales keeps the last list, and the
                                         // failure text is drawn over it by refresh.
                                         if (answer.ok())
                                             m_state.filteredSales = answer.value();
                                         m_state.salesLoaded = true;
                                         refresh(start);
                                     });
}

void SalesShow::fetchProfessionals() {
    ApiService::getProfessionals().then(this, [this](const ApiResult<QList<Professional>>& answer) {
        m_state.salesmenFailure = widgets::loadFailureOf(answer, QStringLiteral("os vendedores"));
        if (answer.ok())
            m_state.allProfessional = answer.value();
        // SamePage, so the salesmen arriving later do not move the sales table back to page 1.
        refresh(Start::SamePage);
    });
}

void SalesShow::refresh(Start start) {
    if (m_state.salesLoaded)
        m_list->setSales(m_state.filteredSales, StorageService::openCashierId(), start);
    else
        m_list->setLoading();
    QStringList failures;
    // Both failures, when present, are joined one per line, for example "sales failed\nsalesmen
    // failed".
    for (const QString& failure : {m_state.salesFailure, m_state.salesmenFailure})
        if (!failure.isEmpty())
            failures << failure;
    // Failures are drawn only once the table holds a list; during the first load the placeholder
    // stays.
    if (m_state.salesLoaded && !failures.isEmpty())
        m_list->table()->setFailure(failures.join(QLatin1Char('\n')));
    refreshSalesmen();
}

void SalesShow::refreshCounterHold() {
    m_counterHold->display(sales::CartSale::Open, SaleHold::instance().state());
}

void SalesShow::retry() {
    if (!m_state.salesFailure.isEmpty())
        fetchSales(Start::SamePage);
    if (!m_state.salesmenFailure.isEmpty())
        fetchProfessionals();
}

void SalesShow::refreshSalesmen() {
    m_salesman->clear();
    m_salesman->addItem(QStringLiteral("Todos os Vendedores"), kAllSalesmen);
    for (const Professional& professional : m_state.allProfessional)
        m_salesman->addItem(professional.name.value_or(QString()),
                            QString::number(professional.id.value_or(0)));
    if (!m_state.salesmenFailure.isEmpty())
        addSalesmenFailure();
    // findData returns -1 when the chosen id is not in the list; std::max turns it into 0, the
    // first entry.
    const int chosen = m_state.salesmanId ? m_salesman->findData(QString::number(*m_state.salesmanId)) : 0;
    m_salesman->setCurrentIndex(std::max(chosen, 0));
}

// A list with only "Todos os Vendedores" would read as a company without salesmen: the list
// says why it has none, in an entry that cannot be chosen.
void SalesShow::addSalesmenFailure() {
    // Added without item data, so chooseSalesman reads an empty string for it and returns.
    m_salesman->addItem(m_state.salesmenFailure);
    auto* entries = qobject_cast<QStandardItemModel*>(m_salesman->model());
    // The cast assumes the combo box keeps its default QStandardItemModel; the entry just added is
    // the last row.
    entries->item(m_salesman->count() - 1)->setEnabled(false);
}

void SalesShow::chooseSalesman(int index) {
    const QString value = m_salesman->itemData(index).toString();
    // Empty data means the disabled failure entry, which must not start a fetch.
    if (value.isEmpty())
        return;
    m_state.salesmanId = value == kAllSalesmen ? std::nullopt : std::optional<qint64>(value.toLongLong());
    fetchSales();
}

void SalesShow::chooseDay(const QDate& day) {
    // Midnight of the chosen day, so the request covers that day from its start.
    m_state.saleDate = QDateTime(day, QTime(0, 0));
    fetchSales();
}

void SalesShow::refreshLater() {
    // kRefreshDelay of 4 s becomes 4000 ms; SamePage keeps the operator on the page where the
    // cancelled sale was.
    runtime::Scheduler::instance().after(std::chrono::duration_cast<std::chrono::milliseconds>(kRefreshDelay),
                                         this, [this] { fetchSales(Start::SamePage); });
}

void SalesShow::viewSale(const Sale& sale) {
    // Each click fetches the full sale by id (0 when absent) and opens its own detail dialog; the
    // answer is not routed through m_salesRequest.
    ApiService::saleShow(sale.id.value_or(0)).then(this, [](const ApiResult<Sale>& answer) {
        if (answer.ok())
            SalesInfo::show(answer.value());
        else
            widgets::showLoadFailure(QStringLiteral("a venda"), answer.error());
    });
}

void SalesShow::cancelSale(const Sale& sale) {
    // The dialog's callback can run after this page is gone, so it holds a QPointer and does
    // nothing once the page is deleted.
    CancelSaleDialog::show(m_salesController, sale, [self = QPointer<SalesShow>(this)] {
        if (self)
            self->refreshLater();
    });
}

} // namespace history
