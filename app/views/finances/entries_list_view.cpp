/*
 * Turns finance entries into rows of a PaginatedTable and passes the rows' clicks out as signals.
 * setEntries keeps the list and hands the table a function that builds the row for any index,
 * through row. row chooses the sign icon, the amount's colour, the cashier badge and the action
 * cell. A sale's text and search button emit saleRequested. The delete button of a manual entry
 * from the open cashier emits deleteRequested. The Entry page connects both signals.
 */
#include "app/views/finances/entries_list_view.h"

#include "app/widgets/paginated_table.h"
#include "app/widgets/vector_icon.h"
#include "core/text/money_text.h"

#include <QPainter>
#include <QVBoxLayout>

namespace finances {
namespace {

using widgets::CellButton;
using widgets::IconName;
using widgets::PaginatedTable;
using widgets::TableCell;
using widgets::TableRow;

// The operation codes: "C" is money in and "D" is money out.
const QString kMoneyIn = QStringLiteral("C");
const QString kMoneyOut = QStringLiteral("D");
const QColor kGreen(0x4C, 0xAF, 0x50);
const QColor kRed(0xF4, 0x43, 0x36);
const QColor kGrey(0x75, 0x75, 0x75);
constexpr int kSignSize = 20;
constexpr int kEmptyTextSize = 20;

// The sign column's heading: a green plus above a red minus.
QIcon signHeading() {
    // The pixmap is twice as tall as one sign, so the plus fills the top half and the minus the
    // bottom half.
    QPixmap both(kSignSize, kSignSize * 2);
    both.fill(Qt::transparent);
    QPainter painter(&both);
    widgets::vectorIcon(IconName::Add, kGreen, kSignSize).paint(&painter, QRect(0, 0, kSignSize, kSignSize));
    widgets::vectorIcon(IconName::Remove, kRed, kSignSize)
        .paint(&painter, QRect(0, kSignSize, kSignSize, kSignSize));
    painter.end();
    return QIcon(both);
}

bool isManual(const Entries& entry) {
    return entry.paymentMethodName() == Entries::kNoPaymentMethod;
}

bool ofOpenCashier(const Entries& entry, std::optional<qint64> openCashierId) {
    // Both ids must be present and equal. With no known open cashier, no entry belongs to it.
    return entry.cashier_id && openCashierId && *entry.cashier_id == *openCashierId;
}

QColor amountColor(const std::optional<QString>& operation) {
    if (operation == kMoneyIn)
        return kGreen;
    if (operation == kMoneyOut)
        return kRed;
    // Any other code, or none, gives a default QColor.
    return {};
}

QString relatedText(const Entries& entry) {
    // In a manual entry, "C" reads "Complemento" and any other code "Despesa". A sale entry reads
    // "VENDA 12", or "VENDA -" when it has no relatable id.
    if (isManual(entry))
        return entry.operation == kMoneyIn ? QStringLiteral("Complemento") : QStringLiteral("Despesa");
    return QStringLiteral("VENDA ") +
           (entry.relatable_id ? QString::number(*entry.relatable_id) : QStringLiteral("-"));
}

QString authorName(const Entries& entry) {
    // A missing author, a missing name or a name that is not a string all give an empty text.
    const Json name = entry.created_by ? entry.created_by->value("name", Json()) : Json();
    return name.is_string() ? QString::fromStdString(name.get<std::string>()) : QString();
}

TableRow emptyRow() {
    TableCell notice = TableCell::plain(QStringLiteral("Nenhum item encontrado"));
    notice.pixelSize = kEmptyTextSize;
    // The notice sits in the fourth column ("Relacionado"), after three empty cells.
    return TableRow{{{}, {}, {}, notice}};
}

} // namespace

EntriesListView::EntriesListView(QWidget* parent)
    : QWidget(parent),
      m_table(new PaginatedTable(
          QStringLiteral("entriesTable"),
          // In a narrow window the times, the names and the descriptions take more lines.
          {PaginatedTable::Column::wrapping(QStringLiteral("Data/Hora")),
           {QString(), Qt::AlignCenter, PaginatedTable::Sizing::Fixed, 56, signHeading()},
           {QStringLiteral("Valor")},
           PaginatedTable::Column::wrapping(QStringLiteral("Relacionado")),
           {QStringLiteral("Caixa"), Qt::AlignCenter},
           PaginatedTable::Column::wrapping(QStringLiteral("Realizado Por")),
           PaginatedTable::Column::wrapping(QStringLiteral("Descrição"), PaginatedTable::Sizing::Stretch),
           {QString(), Qt::AlignCenter}})) {
    m_table->setRowsPerPage(0);
    m_table->setRowHeight(kRowHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
}

void EntriesListView::setEntries(const QList<Entries>& entries, std::optional<qint64> openCashierId) {
    // The list is kept because the table's row function reads it by index after this call returns.
    m_entries = entries;
    if (m_entries.isEmpty()) {
        // An empty day shows one row holding the notice, not an empty table.
        m_table->setRows(1, [](int) { return emptyRow(); });
        return;
    }
    m_table->setRows(static_cast<int>(m_entries.size()),
                     [this, openCashierId](int index) { return row(m_entries.at(index), openCashierId); });
}

void EntriesListView::setFailure(const QString& failure) {
    // With no entries the table is emptied, so no "Nenhum item encontrado" row stays beside the
    // failure.
    if (m_entries.isEmpty())
        m_table->setRows(0, {});
    m_table->setFailure(failure);
}

TableRow EntriesListView::row(const Entries& entry, std::optional<qint64> openCashierId) {
    // A missing id becomes 0 in the button names: entry 15 gives "deleteEntry15", and an entry
    // without an id gives "deleteEntry0".
    const qint64 id = entry.id.value_or(0);
    const bool moneyIn = entry.operation == kMoneyIn;
    TableCell sign;
    // Every code other than "C" is drawn as money out.
    sign.icons.push_back(moneyIn ? widgets::vectorIcon(IconName::Add, kGreen, kSignSize)
                                 : widgets::vectorIcon(IconName::Remove, kRed, kSignSize));
    TableCell related = TableCell::plain(relatedText(entry));
    TableCell action;
    // A manual entry of another cashier leaves the action cell empty. A sale entry without a
    // relatable id gets neither a clickable text nor a button.
    if (isManual(entry)) {
        if (ofOpenCashier(entry, openCashierId))
            action = TableCell::withButtons(
                {{QStringLiteral("deleteEntry%1").arg(id), widgets::vectorIcon(IconName::Close, kRed),
                  QStringLiteral("Excluir"), [this, id] { emit deleteRequested(id); }}});
    } else if (entry.relatable_id) {
        const qint64 saleId = *entry.relatable_id;
        related.clicked = [this, saleId] { emit saleRequested(saleId); };
        action = TableCell::withButtons(
            {{QStringLiteral("entrySale%1").arg(id), widgets::vectorIcon(IconName::Search, kGrey),
              QStringLiteral("Ver venda"), [this, saleId] { emit saleRequested(saleId); }}});
    }
    const bool open = ofOpenCashier(entry, openCashierId);
    return TableRow{
        {TableCell::plain(entry.created_at ? entry.created_at->toString(QStringLiteral("dd/MM/yyyy HH:mm"))
                                           : QString()),
         sign, TableCell::plain(moneyText(entry.amount.value_or(0)), amountColor(entry.operation)), related,
         TableCell::badge(open ? QStringLiteral("ABERTO") : QStringLiteral("FECHADO"), open ? kGreen : kRed),
         TableCell::plain(authorName(entry)),
         TableCell::plain(entry.description.value_or(QStringLiteral("-"))), action}};
}

} // namespace finances
