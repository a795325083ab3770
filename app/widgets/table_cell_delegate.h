#pragma once

#include <QStyledItemDelegate>

namespace widgets {

struct TableCell;

// Draws the cells of a PaginatedTable's model: text with its colour, weight, size and trailing
// icons; badges; status markers; grey bars for placeholder rows; a light rule under every row.
// Cell buttons are widgets placed by the table: the delegate leaves them room at the cell's end.
class TableCellDelegate final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TableCellDelegate)

public:
    static constexpr int kButtonSize = 28;
    static constexpr int kPadding = 8;

    explicit TableCellDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Width the buttons of `cell` take at its end.
    static int buttonsWidth(const TableCell& cell);

private:
    static QFont cellFont(const QFont& base, const TableCell& cell);
    static int contentWidth(const QFont& font, const TableCell& cell);
    static void paintText(QPainter* painter, const QRect& rect, const QFont& font, const TableCell& cell,
                          Qt::Alignment alignment, const QColor& defaultColor);
    static void paintBadge(QPainter* painter, const QRect& rect, const QFont& font, const TableCell& cell,
                           Qt::Alignment alignment);
    static void paintMarker(QPainter* painter, const QRect& rect, const QColor& color);
    static void paintPlaceholder(QPainter* painter, const QRect& rect);
};

} // namespace widgets
