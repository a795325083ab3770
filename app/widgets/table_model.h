#pragma once

#include "app/widgets/table_row.h"

#include <QAbstractTableModel>

#include <vector>

namespace widgets {

// The rows a PaginatedTable shows on its current page: headings with their alignment, the
// page's rows, an optional totals row after them, or placeholder rows while loading.
// The display role gives each cell's text (so views and tests can read it); the table's
// delegate reads the whole cell through cell().
class TableModel final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TableModel)

public:
    explicit TableModel(QObject* parent = nullptr);

    // `icons` (one per heading, a null icon for none) are drawn before the headings' texts.
    void setHeadings(std::vector<QString> headings, std::vector<Qt::Alignment> alignments,
                     std::vector<QIcon> icons = {});
    // What the headings show, laid out for their columns' widths (one text per heading); none
    // shows the headings as they were given.
    void setShownHeadings(std::vector<QString> shown);
    // Which columns wrap their texts (one flag per heading; none when empty).
    void setWrappingColumns(std::vector<bool> wraps) { m_wraps = std::move(wraps); }
    bool wraps(int column) const;
    // Replaces what is shown; `hasTotals` marks the last row of `rows` as the totals row.
    void setRows(std::vector<TableRow> rows, bool hasTotals);
    // Replaces what is shown with `count` placeholder rows.
    void setPlaceholders(int count);

    // The cell at `index`, or nullptr for a placeholder row or a missing cell.
    const TableCell* cell(const QModelIndex& index) const;
    bool isPlaceholder(int row) const { return m_placeholders > 0 && row < m_placeholders; }
    bool isTotals(int row) const { return m_hasTotals && row == static_cast<int>(m_rows.size()) - 1; }
    Qt::Alignment alignment(int column) const;
    // The background of a shown row; invalid for the default white.
    QColor background(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<QString> m_headings;
    std::vector<QString> m_shownHeadings;
    std::vector<Qt::Alignment> m_alignments;
    std::vector<QIcon> m_icons;
    std::vector<bool> m_wraps;
    std::vector<TableRow> m_rows;
    bool m_hasTotals = false;
    int m_placeholders = 0;
};

} // namespace widgets
