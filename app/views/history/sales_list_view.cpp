/*
 * Shows sales in a paginated table, one row per sale, built on demand from m_sales by row. Each
 * row has a status marker, the id, the creation time, the customer with icons, the salesman, the
 * discount, the total, and action buttons. Their clicks emit viewRequested, cancelRequested or
 * emailRequested with the sale or its id. setSales replaces the list and can keep the page that
 * was shown. setLoading passes kRowsPerPage to the table's loading state.
 */
#include "app/views/history/sales_list_view.h"

#include "app/views/history/sale_status.h"
#include "app/widgets/paginated_table.h"
#include "app/widgets/theme.h"
#include "app/widgets/vector_icon.h"
#include "core/text/money_text.h"

#include <QVBoxLayout>

namespace history {
namespace {

using widgets::CellButton;
using widgets::IconName;
using widgets::PaginatedTable;
using widgets::TableCell;
using widgets::TableRow;

const QString kCounterSale = QStringLiteral("Venda Balcão");
// The colour of the courtesy-item icon.
const QColor kCoin(0xF9, 0xA8, 0x25);

QColor statusColor(const Sale& sale) {
    if (isCompleted(sale))
        return widgets::Theme::success();
    if (isCanceled(sale))
        return widgets::Theme::danger();
    // Any other status gets a transparent marker, so its cell stays blank.
    return Qt::transparent;
}

// A courtesy item is one whose price was sent and is exactly zero; an item with no sent price
// never counts.
bool hasCourtesyItem(const Sale& sale) {
    return std::any_of(sale.sale_items.begin(), sale.sale_items.end(),
                       [](const SaleItem& item) { return item.price_sent && item.price == 0.0; });
}

// An item that does not say how many points it used counts as one that used some.
bool usedPoints(const Sale& sale) {
    return std::any_of(sale.sale_items.begin(), sale.sale_items.end(),
                       [](const SaleItem& item) { return item.used_points != 0; });
}

TableCell customerCell(const Sale& sale) {
    TableCell cell = TableCell::plain(sale.customer_short_name.value_or(kCounterSale));
    // The coin icon also needs a named customer, while the money icon shows for any sale, counter
    // sales included; both can appear together.
    if (sale.customer_short_name && hasCourtesyItem(sale))
        cell.icons.push_back(widgets::vectorIcon(IconName::Coin, kCoin));
    if (usedPoints(sale))
        cell.icons.push_back(widgets::vectorIcon(IconName::Money, widgets::Theme::success()));
    return cell;
}

QString createdAtText(const Sale& sale) {
    // The time is formatted in the time spec it carries, without conversion to local time as the
    // detail does.
    return sale.created_at ? sale.created_at->toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
}

} // namespace

SalesListView::SalesListView(QWidget* parent)
    : QWidget(parent),
      m_table(new PaginatedTable(
          QStringLiteral("salesTable"),
          // In a narrow window the day, the names and the salesman take more lines.
          {{QString(), Qt::AlignLeft | Qt::AlignVCenter, PaginatedTable::Sizing::Fixed, 22},
           {QStringLiteral("#")},
           PaginatedTable::Column::wrapping(QStringLiteral("Data/Hora")),
           PaginatedTable::Column::wrapping(QStringLiteral("Cliente"), PaginatedTable::Sizing::Stretch),
           PaginatedTable::Column::wrapping(QStringLiteral("Operador(a)")),
           {QStringLiteral("Desconto")},
           {QStringLiteral("Total")},
           {QStringLiteral("Ações")}})) {
    m_table->setRowsPerPage(kRowsPerPage);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
}

void SalesListView::setLoading() {
    m_table->setLoading(kRowsPerPage);
}

void SalesListView::setSales(const QList<Sale>& sales, std::optional<qint64> openCashierId, Start start) {
    // The page is read before setRows so that it can be restored afterwards.
    const int shownPage = m_table->page();
    m_sales = sales;
    m_table->setRows(
        static_cast<int>(m_sales.size()),
        [this, openCashierId](int index) { return row(m_sales.at(index), openCashierId); },
        /*reversed=*/true);
    // The old page is kept only when asked for and still in range. For example, page 3 with only 2
    // pages after the update leaves the table on the page setRows chose.
    if (start == Start::SamePage && shownPage < m_table->pageCount())
        m_table->setPage(shownPage);
}

TableRow SalesListView::row(const Sale& sale, std::optional<qint64> openCashierId) {
    const qint64 id = sale.id.value_or(0);
    std::vector<CellButton> actions{{QStringLiteral("viewSale%1").arg(id),
                                     widgets::vectorIcon(IconName::Search, QColor(0x33, 0x33, 0x33)),
                                     QStringLiteral("Ver venda"),
                                     [this, sale] { emit viewRequested(sale); }}};
    // Cancelling is offered only for a sale that is not cancelled and belongs to the open cashier;
    // with no open cashier, no row offers it.
    if (!isCanceled(sale) && openCashierId && sale.cashier_id == openCashierId)
        actions.push_back({QStringLiteral("cancelSale%1").arg(id),
                           widgets::vectorIcon(IconName::Close, widgets::Theme::danger()),
                           QStringLiteral("Cancelar venda"), [this, sale] { emit cancelRequested(sale); }});
    // E-mail is offered only when the sale has an authorization XML.
    if (sale.authorization_xml)
        actions.push_back({QStringLiteral("emailSale%1").arg(id),
                           widgets::vectorIcon(IconName::Mail, QColor(0x33, 0x33, 0x33)),
                           QStringLiteral("Enviar por e-mail"), [this, id] { emit emailRequested(id); }});
    return TableRow{{TableCell::marker(statusColor(sale)), TableCell::plain(QString::number(id)),
                     TableCell::plain(createdAtText(sale)), customerCell(sale),
                     TableCell::plain(salesmanName(sale)),
                     TableCell::plain(moneyTextJoined(sale.discount.value_or(0))),
                     TableCell::plain(moneyTextJoined(sale.total.value_or(0))),
                     TableCell::withButtons(std::move(actions))}};
}

} // namespace history
