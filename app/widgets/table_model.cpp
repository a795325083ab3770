/*
 * Holds the headings with their alignment, icons and wrap flags, and either the current page's
 * rows or a count of placeholder rows, never both: setRows clears the placeholder count and
 * setPlaceholders clears the rows. Both of these, like setHeadings, reset the whole model, while
 * setShownHeadings only signals a header change. cell() is the single lookup into the rows, used
 * by data() and by the delegate.
 */
#include "app/widgets/table_model.h"

#include "app/widgets/plain_text.h"

namespace widgets {

TableModel::TableModel(QObject* parent) : QAbstractTableModel(parent) {}

void TableModel::setHeadings(std::vector<QString> headings, std::vector<Qt::Alignment> alignments,
                             std::vector<QIcon> icons) {
    beginResetModel();
    m_headings = std::move(headings);
    m_alignments = std::move(alignments);
    m_icons = std::move(icons);
    endResetModel();
}

void TableModel::setShownHeadings(std::vector<QString> shown) {
    // Equal texts emit nothing, so an unchanged list causes no header refresh.
    if (shown == m_shownHeadings)
        return;
    m_shownHeadings = std::move(shown);
    if (!m_headings.empty())
        emit headerDataChanged(Qt::Horizontal, 0, static_cast<int>(m_headings.size()) - 1);
}

void TableModel::setRows(std::vector<TableRow> rows, bool hasTotals) {
    beginResetModel();
    m_rows = std::move(rows);
    // Totals need at least one row, since isTotals marks the last row.
    m_hasTotals = hasTotals && !m_rows.empty();
    m_placeholders = 0;
    endResetModel();
}

void TableModel::setPlaceholders(int count) {
    beginResetModel();
    m_rows.clear();
    m_hasTotals = false;
    // A negative count is taken as 0, which leaves an empty table rather than placeholders.
    m_placeholders = std::max(count, 0);
    endResetModel();
}

const TableCell* TableModel::cell(const QModelIndex& index) const {
    // Null while placeholders are shown, for an invalid index and past the last row; a row shorter
    // than the column count gives null for its missing cells.
    if (!index.isValid() || m_placeholders > 0 || index.row() >= static_cast<int>(m_rows.size()))
        return nullptr;
    const std::vector<TableCell>& cells = m_rows[static_cast<std::size_t>(index.row())].cells;
    const auto column = static_cast<std::size_t>(index.column());
    return column < cells.size() ? &cells[column] : nullptr;
}

Qt::Alignment TableModel::alignment(int column) const {
    const auto at = static_cast<std::size_t>(column);
    // Columns without an alignment are left-aligned and vertically centred.
    return at < m_alignments.size() ? m_alignments[at] : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
}

bool TableModel::wraps(int column) const {
    const auto at = static_cast<std::size_t>(column);
    return at < m_wraps.size() && m_wraps[at];
}

QColor TableModel::background(int row) const {
    if (m_placeholders > 0 || row < 0 || row >= static_cast<int>(m_rows.size()))
        return {};
    return m_rows[static_cast<std::size_t>(row)].background;
}

int TableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    // While there are placeholders, their count replaces the row count entirely.
    return m_placeholders > 0 ? m_placeholders : static_cast<int>(m_rows.size());
}

int TableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_headings.size());
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    // Alignment is answered for any index, even on a placeholder row.
    if (role == Qt::TextAlignmentRole)
        return static_cast<int>(alignment(index.column()));
    // The whole text as a tool tip too, for a cell cut with "…" in a narrow window.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    const TableCell* found = cell(index);
    if (!found)
        return {};
    // The tool tip goes through plainToolTip, while the display role gives the raw text.
    return role == Qt::ToolTipRole ? plainToolTip(found->text) : found->text;
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(m_headings.size()))
        return {};
    const auto at = static_cast<std::size_t>(section);
    if (role == Qt::DisplayRole)
        return at < m_shownHeadings.size() ? m_shownHeadings[at] : m_headings[at];
    // A heading wraps at its words when its column is narrower than it.
    if (role == Qt::TextAlignmentRole)
        return static_cast<int>(alignment(section) | Qt::TextWordWrap);
    if (role == Qt::DecorationRole && at < m_icons.size() && !m_icons[at].isNull())
        return m_icons[at];
    return {};
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
    // Cells are enabled but neither selectable nor editable.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

} // namespace widgets
