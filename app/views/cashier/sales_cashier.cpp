/*
 * Builds the sales dialog of the open cashier: a paginated table over a copy of the sales taken at
 * construction, and a close button. The table builds each row on demand with a lambda that reads
 * m_sales by index. Each row's action buttons capture the sale or its id by value, so cancelling,
 * viewing or e-mailing works on the sale as it was passed in. Cancelling goes through the dialog's
 * own SalesController. show() builds a fresh dialog, sizes it to the window and hands it to the
 * Navigator.
 */
#include "app/views/cashier/sales_cashier.h"

#include "app/navigator.h"
#include "app/views/history/cancel_sale_dialog.h"
#include "app/views/history/sale_status.h"
#include "app/views/history/sales_info.h"
#include "app/views/sales/email_send_modal.h"
#include "app/widgets/dialog_buttons.h"
#include "app/widgets/paginated_table.h"
#include "app/widgets/theme.h"
#include "app/widgets/vector_icon.h"
#include "core/controllers/sales_controller.h"
#include "core/text/date_time_text.h"
#include "core/text/decimal_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cashier {
namespace {

using widgets::CellButton;
using widgets::IconName;
using widgets::PaginatedTable;
using widgets::TableCell;
using widgets::TableRow;

// Shown in the customer cell when a sale has no customer_short_name.
const QString kCounterSale = QStringLiteral("VENDA BALCÃO");
constexpr int kContentHeight = 600;
// Room for eight columns with a customer's whole name.
constexpr int kWidth = 1120;

// The completed test runs first, so it decides the badge when both tests hold; a sale that matches
// neither gets an empty cell.
TableCell statusBadge(const Sale& sale) {
    if (history::isCompleted(sale))
        return TableCell::badge(QStringLiteral("REALIZADA"), widgets::Theme::success());
    if (history::isCanceled(sale))
        return TableCell::badge(QStringLiteral("CANCELADA"), widgets::Theme::danger());
    return {};
}

// Unlike the money texts elsewhere, no space follows "R$" and the number comes from
// shortestDecimalQText; an absent amount shows as 0.
QString plainMoney(const std::optional<double>& amount) {
    return QStringLiteral("R$") + shortestDecimalQText(amount.value_or(0));
}

} // namespace

SalesCashier::SalesCashier(const QList<Sale>& sales, QWidget* parent)
    : DialogCard(parent), m_sales(sales), m_salesController(new SalesController(this)) {
    setObjectName(QStringLiteral("salesCashier"));

    auto* table = new PaginatedTable(
        QStringLiteral("cashierSalesTable"),
        {{QStringLiteral("Data")},
         {QStringLiteral("Horário")},
         {QStringLiteral("Status")},
         PaginatedTable::Column::wrapping(QStringLiteral("Cliente"), PaginatedTable::Sizing::Stretch),
         PaginatedTable::Column::wrapping(QStringLiteral("Profissional/Vendedor")),
         {QStringLiteral("Desconto")},
         {QStringLiteral("Total")},
         {QStringLiteral("Ações"), Qt::AlignRight | Qt::AlignVCenter}});
    table->setRowsPerPage(0);
    table->setMaximumHeight(kContentHeight);
    // The row count given here must match m_sales, which the builder indexes and which never
    // changes after construction; reversed puts the last sale at the top.
    table->setRows(
        static_cast<int>(m_sales.size()),
        [this](int index) {
            const Sale& sale = m_sales.at(index);
            // An absent id becomes 0, which then appears in that row's button names and in the
            // e-mail action.
            const qint64 id = sale.id.value_or(0);
            std::vector<CellButton> actions;
            // A cancelled sale offers no cancel button; the others pass this dialog's controller
            // and the captured sale to the cancel dialog.
            if (!history::isCanceled(sale))
                actions.push_back({QStringLiteral("cashierCancelSale%1").arg(id),
                                   widgets::vectorIcon(IconName::Close, widgets::Theme::danger()),
                                   QStringLiteral("Cancelar venda"), [this, sale] {
                                       history::CancelSaleDialog::show(m_salesController, sale, {});
                                   }});
            actions.push_back({QStringLiteral("cashierViewSale%1").arg(id),
                               widgets::vectorIcon(IconName::Search, QColor(0x33, 0x33, 0x33)),
                               QStringLiteral("Ver venda"), [sale] { history::SalesInfo::show(sale); }});
            // Only a sale with authorization_xml set can be e-mailed, and the modal receives just
            // the id.
            if (sale.authorization_xml)
                actions.push_back({QStringLiteral("cashierEmailSale%1").arg(id),
                                   widgets::vectorIcon(IconName::Mail, QColor(0x33, 0x33, 0x33)),
                                   QStringLiteral("Enviar por e-mail"),
                                   [id] { sales::EmailSendModal::show(id); }});
            // Without created_at, both the date cell and the time cell stay empty.
            const QString created =
                sale.created_at ? sale.created_at->toString(QStringLiteral("dd/MM")) : QString();
            // The eight cells must keep the order of the eight columns declared above.
            return TableRow{
                {TableCell::plain(created),
                 TableCell::plain(sale.created_at ? hourText(*sale.created_at) : QString()),
                 statusBadge(sale), TableCell::plain(sale.customer_short_name.value_or(kCounterSale)),
                 TableCell::plain(history::salesmanName(sale)), TableCell::plain(plainMoney(sale.discount)),
                 TableCell::plain(plainMoney(sale.total)), TableCell::withButtons(std::move(actions))}};
        },
        /*reversed=*/true);

    // FECHAR only emits closeRequested; the dialog does not close itself here.
    QPushButton* close = widgets::filledButton(QStringLiteral("FECHAR"), QStringLiteral("closeCashierSales"),
                                               widgets::Theme::disabled());
    connect(close, &QPushButton::clicked, this, &SalesCashier::closeRequested);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);

    cardLayout()->addWidget(widgets::dialogTitle(QStringLiteral("VENDAS DO CAIXA ATUAL")));
    // The table takes the stretch, so the title and the button row keep their natural heights.
    cardLayout()->addWidget(table, 1);
    cardLayout()->addSpacing(16);
    cardLayout()->addLayout(buttons);
}

void SalesCashier::show(const QList<Sale>& sales) {
    // Width worked example: a 1000 px window gives 1000 * 95 / 100 = 950, below kWidth, so 950 is
    // used; a 1400 px window gives 1330, which is capped at 1120. The division truncates.
    auto* dialog = new SalesCashier(sales);
    routes::Navigator& navigator = routes::Navigator::instance();
    // Wide for its eight columns, within a window narrower than that; the customer's column
    // takes what the others leave.
    dialog->setMinimumWidth(std::min(kWidth, navigator.width() * 95 / 100));
    navigator.showClosable(dialog, true);
}

} // namespace cashier
