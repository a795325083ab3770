/*
 * Fills the sales-per-professional table. setItems stores the items, builds the grey totals line
 * from SalesReportTotals over them, and gives the table a row count with a builder, row, that
 * reads m_items by index. Each row turns absent values into 0. Each row also carries a button that
 * emits paymentMethodsRequested with its own copy of the item.
 */
#include "app/views/reports/sale_professional_list_view.h"

#include "app/widgets/paginated_table.h"
#include "app/widgets/vector_icon.h"
#include "core/controllers/sales_report_totals.h"
#include "core/text/money_text.h"

#include <QVBoxLayout>

namespace reports {
namespace {

using widgets::PaginatedTable;
using widgets::TableCell;
using widgets::TableRow;

const QColor kTotalsBackground(0xE0, 0xE0, 0xE0);
constexpr int kTotalLabelSize = 20;
constexpr int kTotalValueSize = 17;

// Totals cells are plain cells made bold at a given pixel size; the "TOTAL" label is larger than
// the values.
TableCell totalCell(const QString& text, int pixelSize) {
    TableCell cell = TableCell::plain(text);
    cell.bold = true;
    cell.pixelSize = pixelSize;
    return cell;
}

// One cell per column; the last one is empty because the button column has no total.
TableRow totalsRow(const SalesReportTotals& totals) {
    return TableRow{{totalCell(QStringLiteral("TOTAL"), kTotalLabelSize),
                     totalCell(QString::number(totals.salesCount), kTotalValueSize),
                     totalCell(moneyText(totals.productsTotal), kTotalValueSize),
                     totalCell(moneyText(totals.servicesTotal), kTotalValueSize),
                     totalCell(moneyText(totals.averageTicket()), kTotalValueSize),
                     totalCell(moneyText(totals.overallTotal), kTotalValueSize),
                     {}},
                    kTotalsBackground};
}

} // namespace

SaleProfessionalListView::SaleProfessionalListView(QWidget* parent)
    : QWidget(parent),
      m_table(new PaginatedTable(QStringLiteral("salesPerProfessionalTable"),
                                 {{QStringLiteral("Profissional"), Qt::AlignLeft | Qt::AlignVCenter,
                                   PaginatedTable::Sizing::Stretch},
                                  {QStringLiteral("Vendas")},
                                  {QStringLiteral("Total de Produtos")},
                                  {QStringLiteral("Total de Serviços")},
                                  {QStringLiteral("Ticket Médio")},
                                  {QStringLiteral("Total de Vendas")},
                                  {QStringLiteral(" ")}})) {
    // A page size of 0 puts every professional on one page.
    m_table->setRowsPerPage(0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
}

void SaleProfessionalListView::setItems(const QList<SalePerProfessional>& items) {
    m_items = items;
    // The totals line is built from the same m_items that the row builder reads.
    m_table->setTotalsRow(totalsRow(SalesReportTotals::of(m_items)));
    // The builder captures this and reads m_items whenever a row is made, so the rows always
    // follow the latest setItems.
    m_table->setRows(static_cast<int>(m_items.size()), [this](int index) { return row(index); });
}

TableRow SaleProfessionalListView::row(int index) {
    const SalePerProfessional& item = m_items.at(index);
    // The average ticket is the overall total divided by the count, and 0 when the count is 0.
    // Example: 300 over 4 sales shows 75.
    const qint64 count = item.sales_count.value_or(0);
    const double overall = item.products_services_total.value_or(0);
    // The button's name carries the row index, e.g. paymentMethods2 for the third row. The lambda
    // holds its own copy of the item, so what it emits does not depend on m_items later.
    return TableRow{
        {TableCell::plain(item.professional_name.value_or(QString())),
         TableCell::plain(QString::number(count)),
         TableCell::plain(moneyText(item.products_total.value_or(0))),
         TableCell::plain(moneyText(item.services_total.value_or(0))),
         TableCell::plain(moneyText(count != 0 ? overall / count : 0)), TableCell::plain(moneyText(overall)),
         TableCell::withButtons({{QStringLiteral("paymentMethods%1").arg(index),
                                  widgets::vectorIcon(widgets::IconName::Search, QColor(0x44, 0x44, 0x44)),
                                  QStringLiteral("Métodos de pagamento"),
                                  [this, item] { emit paymentMethodsRequested(item); }}})}};
}

} // namespace reports
