#pragma once

#include <QStyledItemDelegate>

namespace widgets {

struct CellButton;
struct TableCell;

// Draws the cells of a PaginatedTable's model: the row's background, text with its colour, weight,
// size and trailing icons; badges; status markers; shimmering grey bars for placeholder rows; a
// light rule under every row. Cell buttons and leading widgets are widgets placed by the table:
// the delegate leaves them room at the cell's end and start.
class TableCellDelegate final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TableCellDelegate)

public:
    static constexpr int kButtonSize = 28;
    static constexpr int kButtonGap = 2;
    static constexpr int kPadding = 8;
    static constexpr int kLeadingGap = 16;

    explicit TableCellDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Width the buttons of `cell` take at its end.
    static int buttonsWidth(const TableCell& cell);
    // Size of one cell button.
    static QSize buttonSize(const CellButton& button);
    // Width the leading widget of `cell` and its gap take at its start.
    static int leadingWidth(const TableCell& cell);

    // Where the light band of the placeholder bars stands, from 0 (left) to 1 (right).
    void setShimmerPhase(qreal phase) { m_shimmerPhase = phase; }

private:
    static QFont cellFont(const QFont& base, const TableCell& cell);
    static int contentWidth(const QFont& font, const TableCell& cell);
    static void paintText(QPainter* painter, const QRect& rect, const QFont& font, const TableCell& cell,
                          Qt::Alignment alignment, const QColor& defaultColor);
    static void paintBadge(QPainter* painter, const QRect& rect, const QFont& font, const TableCell& cell,
                           Qt::Alignment alignment);
    static void paintMarker(QPainter* painter, const QRect& rect, const QColor& color);
    void paintPlaceholder(QPainter* painter, const QRect& rect) const;

    qreal m_shimmerPhase = 0;
};

} // namespace widgets
