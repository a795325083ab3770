#pragma once

#include <QStyledItemDelegate>

namespace widgets {

struct CellButton;
struct TableCell;

// Draws the cells of a PaginatedTable's model: the row's background, text with its colour, weight,
// size and trailing icons (on several lines in a wrapping column, the last line cut with "…"
// when the row is too low); badges; status markers; shimmering grey bars for placeholder rows; a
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
    // For a text cell of a wrapping column: the width of its widest word with what goes around
    // it, and the height of a row that holds all its lines in a column `columnWidth` wide.
    static int widestWordWidth(const QFont& base, const TableCell& cell);
    static int wrappedHeight(const QFont& base, const TableCell& cell, int columnWidth);
    // Whether the text of `cell` is cut with "…" in a cell of `size`.
    static bool isCut(const QFont& base, const TableCell& cell, const QSize& size, bool wraps);

    // Where the light band of the placeholder bars stands, from 0 (left) to 1 (right).
    void setShimmerPhase(qreal phase) { m_shimmerPhase = phase; }

private:
    static QFont cellFont(const QFont& base, const TableCell& cell);
    static int contentWidth(const QFont& font, const TableCell& cell);
    static int iconsWidth(const TableCell& cell);
    // The room the text of `cell` has on a line of a cell `cellWidth` wide.
    static int textRoom(const TableCell& cell, int cellWidth);
    static void paintText(QPainter* painter, const QRect& rect, const QFont& font, const TableCell& cell,
                          Qt::Alignment alignment, const QColor& defaultColor);
    // The icons of `cell`, one after the other from `x`, centred on `centreY`.
    static void paintIcons(QPainter* painter, const TableCell& cell, int x, int centreY);
    static void paintWrappedText(QPainter* painter, const QRect& rect, const QFont& font,
                                 const TableCell& cell, Qt::Alignment alignment, const QColor& defaultColor);
    static void paintBadge(QPainter* painter, const QRect& rect, const QFont& font, const TableCell& cell,
                           Qt::Alignment alignment);
    static void paintMarker(QPainter* painter, const QRect& rect, const QColor& color);
    void paintPlaceholder(QPainter* painter, const QRect& rect) const;

    qreal m_shimmerPhase = 0;
};

} // namespace widgets
