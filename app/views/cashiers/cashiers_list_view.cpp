/*
 * Shows the cashiers table. setCashiers copies the list and gives the table a row builder that
 * reads that copy by index, with the open-cashier id captured. Any change therefore needs both the
 * list and the id passed again together. Each row has eight cells matching the eight columns. The
 * last two cells hold buttons that only emit reopenRequested or detailsRequested(id); the page
 * acts on them.
 */
#include "app/views/cashiers/cashiers_list_view.h"

#include "app/widgets/page_head.h"
#include "app/widgets/paginated_table.h"
#include "app/widgets/vector_icon.h"
#include "core/text/decimal_text.h"
#include "core/text/money_text.h"

#include <QLabel>
#include <QVBoxLayout>

namespace cashiers {
namespace {

using widgets::CellButton;
using widgets::IconName;
using widgets::PaginatedTable;
using widgets::TableCell;
using widgets::TableRow;

const QString kNone = QStringLiteral("-");
const QColor kIconInk(0x44, 0x44, 0x44);

QString timeText(const std::optional<QDateTime>& time) {
    // An absent time gives an empty cell, and a present one shows as dd/MM/yyyy HH:mm.
    return time ? time->toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
}

// An amount the backend sent as a text; one that is absent or not a number shows 0.
QString moneyOf(const std::optional<QString>& amount) {
    // Both an absent amount and text that parseDecimal rejects show as moneyText(0).
    return moneyText(amount ? parseDecimal(*amount).value_or(0) : 0);
}

} // namespace

CashiersListView::CashiersListView(QWidget* parent)
    : QWidget(parent),
      m_table(new PaginatedTable(
          QStringLiteral("cashiersTable"),
          // In a narrow window the times and the names take more lines.
          {PaginatedTable::Column::wrapping(QStringLiteral("Aberto em")),
           PaginatedTable::Column::wrapping(QStringLiteral("Aberto por"), PaginatedTable::Sizing::Stretch),
           {QStringLiteral("Valor Abertura")},
           PaginatedTable::Column::wrapping(QStringLiteral("Fechado em")),
           PaginatedTable::Column::wrapping(QStringLiteral("Fechado por"), PaginatedTable::Sizing::Stretch),
           {QStringLiteral("Valor Bruto de Vendas")},
           {QString(), Qt::AlignRight | Qt::AlignVCenter},
           {QString(), Qt::AlignLeft | Qt::AlignVCenter}})) {
    m_table->setRowHeight(kRowHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(widgets::pageTitle(QStringLiteral("CAIXAS"), QStringLiteral("cashiersTitle")));
    layout->addWidget(m_table, 1);
}

void CashiersListView::setCashiers(const QList<Cashier>& cashiers, std::optional<qint64> openCashierId) {
    // The copy is kept because the table calls row() later, for each row it builds.
    m_cashiers = cashiers;
    m_table->setRows(static_cast<int>(m_cashiers.size()),
                     [this, openCashierId](int index) { return row(index, openCashierId); });
}

TableRow CashiersListView::row(int index, std::optional<qint64> openCashierId) {
    const Cashier& cashier = m_cashiers.at(index);
    const qint64 id = cashier.id.value_or(0);
    // A cashier counts as closed when closed_by_name is present; only then does its updated_at
    // fill the closing-time cell.
    const bool closed = cashier.closed_by_name.has_value();
    // Without the button the cell stays empty. Worked example: the first row has id 7; with the
    // open id 7 it gets no button, with the open id 8 or none it gets one.
    TableCell reopen;
    // Only the most recent cashier can be reopened, and not from the workstation it is open on.
    // A cashier without an id, or no stored cashier, never counts as the open one.
    if (index == 0 && (!cashier.id || !openCashierId || *cashier.id != *openCashierId))
        reopen = TableCell::withButtons(
            {{QStringLiteral("reopenCashier"), widgets::vectorIcon(IconName::Reply, kIconInk),
              QStringLiteral("Reabrir caixa"), [this] { emit reopenRequested(); }}});
    // An absent id gives 0 both in the details button's name and in the id that detailsRequested
    // emits.
    return TableRow{
        {TableCell::plain(timeText(cashier.created_at)),
         TableCell::plain(cashier.opened_by_name.value_or(QString())),
         TableCell::plain(moneyOf(cashier.start_amount)),
         TableCell::plain(closed ? timeText(cashier.updated_at) : kNone),
         TableCell::plain(cashier.closed_by_name.value_or(kNone)),
         TableCell::plain(moneyOf(cashier.total_amount)), reopen,
         TableCell::withButtons(
             {{QStringLiteral("cashierDetails%1").arg(id), widgets::vectorIcon(IconName::Search, kIconInk),
               QStringLiteral("Detalhes do caixa"), [this, id] { emit detailsRequested(id); }}})}};
}

} // namespace cashiers
