/*
 * Paints each table cell from the TableCell data its TableModel returns, and measures cells for
 * the table. Every horizontal measure uses the same parts: padding on both sides, the leading
 * widget's width and gap at the start, button widths and gaps at the end, and icon slots after the
 * text. textRoom, widestWordWidth, sizeHint and paint add or subtract these same parts, so a
 * change to one must be matched in the others. wrappedLines breaks text both for a row's height
 * and for painting, and the shimmer phase set from outside moves the light band on placeholder
 * bars.
 */
#include "app/widgets/table_cell_delegate.h"

#include "app/widgets/dialog_buttons.h"
#include "app/widgets/table_model.h"

#include <QLinearGradient>
#include <QPainter>
#include <QFontMetricsF>
#include <cmath>
#include <QTextLayout>

namespace widgets {
namespace {

constexpr int kIconSize = 18;
constexpr int kIconGap = 4;
constexpr int kBadgePadding = 8;
constexpr int kBadgeHeight = 22;
constexpr int kMarkerWidth = 6;
constexpr int kMarkerEdge = 2;
constexpr int kBarHeight = 16;
// Above and below the lines of a wrapped text.
constexpr int kWrappedPadding = 6;
const QColor kRule(0xE0, 0xE0, 0xE0);
const QColor kBarBase(0xE0, 0xE0, 0xE0);
const QColor kBarLight(0xF5, 0xF5, 0xF5);

// Null when the view's model is not a TableModel; paint then draws only a white background and the
// rule, and sizeHint returns a fixed size.
const TableModel* tableModel(const QModelIndex& index) {
    return qobject_cast<const TableModel*>(index.model());
}

// Left edge of a block `width` wide placed in `rect` by the horizontal part of `alignment`.
int alignedLeft(const QRect& rect, int width, Qt::Alignment alignment) {
    // For a 100-wide rect at left 10 (right() is 109) and a 30-wide block: right gives 80, centre
    // gives 10 + 35 = 45, anything else gives 10.
    if (alignment & Qt::AlignRight)
        return rect.right() + 1 - width;
    if (alignment & Qt::AlignHCenter)
        return rect.left() + (rect.width() - width) / 2;
    return rect.left();
}

// The lines of `text` in `width`, broken at its words (a word longer than a line anywhere).
QStringList wrappedLines(const QFont& font, const QString& text, int width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Clamped to 1 so that a zero room from textRoom still gives a positive line width.
        line.setLineWidth(std::max(1, width));
        // Trimmed so the space at a break is not counted when the line is measured or drawn.
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

} // namespace

TableCellDelegate::TableCellDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// A text button is sized by outlinedButtonSize from its label and requested size; an icon-only
// button is a 28-pixel square.
QSize TableCellDelegate::buttonSize(const CellButton& button) {
    if (button.text.isEmpty())
        return {kButtonSize, kButtonSize};
    return outlinedButtonSize(button.text, button.size);
}

// Each button adds its gap, the last one too, so two icon buttons take 2 × (28 + 2) = 60.
int TableCellDelegate::buttonsWidth(const TableCell& cell) {
    int width = 0;
    for (const CellButton& button : cell.buttons)
        width += buttonSize(button).width() + kButtonGap;
    return width;
}

int TableCellDelegate::leadingWidth(const TableCell& cell) {
    return cell.leading ? cell.leadingWidth + kLeadingGap : 0;
}

// Badges are bold whatever `bold` says; a pixelSize of 0 or less keeps the base size.
QFont TableCellDelegate::cellFont(const QFont& base, const TableCell& cell) {
    QFont font = base;
    font.setBold(cell.bold || cell.kind == TableCell::Kind::Badge);
    if (cell.pixelSize > 0)
        font.setPixelSize(cell.pixelSize);
    return font;
}

int TableCellDelegate::iconsWidth(const TableCell& cell) {
    return static_cast<int>(cell.icons.size()) * (kIconGap + kIconSize);
}

// For example, a 200-wide cell with a 24-wide leading widget, one icon button and two icons gives
// 200 - 16 - 40 - 30 - 44 = 70. The result never goes below 0.
int TableCellDelegate::textRoom(const TableCell& cell, int cellWidth) {
    return std::max(0, cellWidth - 2 * kPadding - leadingWidth(cell) - buttonsWidth(cell) - iconsWidth(cell));
}

int TableCellDelegate::widestWordWidth(const QFont& base, const TableCell& cell) {
    // Measured as the line breaking measures, in fractions of a pixel.
    const QFontMetricsF metrics(cellFont(base, cell));
    qreal widest = 0;
    for (const QString& word : cell.text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    // Words are split on spaces only. Adding the same parts that textRoom subtracts means textRoom
    // of this width is at least the widest word, so no word has to break inside itself.
    return static_cast<int>(std::ceil(widest)) + 2 * kPadding + leadingWidth(cell) + buttonsWidth(cell) + iconsWidth(cell);
}

int TableCellDelegate::wrappedHeight(const QFont& base, const TableCell& cell, int columnWidth) {
    const QFont font = cellFont(base, cell);
    const auto lines = static_cast<int>(wrappedLines(font, cell.text, textRoom(cell, columnWidth)).size());
    // Uses the same line spacing and padding that paintWrappedText uses to count fitting lines, so
    // a row this tall shows every line without the ellipsis.
    return lines * QFontMetrics(font).lineSpacing() + 2 * kWrappedPadding;
}

// Only text cells can be cut. A text that fits on one line is never cut. Otherwise a non-wrapping
// cell is cut, and a wrapping one is cut only when its lines need more height than `size` has.
bool TableCellDelegate::isCut(const QFont& base, const TableCell& cell, const QSize& size, bool wraps) {
    if (cell.kind != TableCell::Kind::Text)
        return false;
    const QFont font = cellFont(base, cell);
    const int room = textRoom(cell, size.width());
    if (QFontMetrics(font).horizontalAdvance(cell.text) <= room)
        return false;
    return !wraps || wrappedHeight(base, cell, size.width()) > size.height();
}

// The width the drawn content wants, before padding, leading widget and buttons: the marker's
// fixed 6, a badge's plate with 8 on each side (0 for empty text), or the text plus its icon
// slots.
int TableCellDelegate::contentWidth(const QFont& font, const TableCell& cell) {
    switch (cell.kind) {
    case TableCell::Kind::Marker:
        return kMarkerWidth;
    case TableCell::Kind::Badge:
        return cell.text.isEmpty() ? 0 : QFontMetrics(font).horizontalAdvance(cell.text) + 2 * kBadgePadding;
    case TableCell::Kind::Text:
        break;
    }
    return QFontMetrics(font).horizontalAdvance(cell.text) + iconsWidth(cell);
}

void TableCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const TableModel* model = tableModel(index);
    // An invalid row background, which the model also gives for placeholder rows, falls back to
    // white.
    const QColor background = model ? model->background(index.row()) : QColor();
    painter->fillRect(option.rect, background.isValid() ? background : QColor(Qt::white));
    painter->setPen(kRule);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());

    const QRect inner = option.rect.adjusted(kPadding, 0, -kPadding, 0);
    // Placeholder rows draw only the shimmer bar, because the model gives them no cell.
    if (model && model->isPlaceholder(index.row())) {
        paintPlaceholder(painter, inner);
        painter->restore();
        return;
    }
    const TableCell* cell = model ? model->cell(index) : nullptr;
    if (cell) {
        // Leaves room at the start for the leading widget and at the end for the buttons, which
        // the table places as widgets over the cell.
        const QRect content = inner.adjusted(leadingWidth(*cell), 0, -buttonsWidth(*cell), 0);
        const QFont font = cellFont(option.font, *cell);
        const Qt::Alignment alignment = model->alignment(index.column());
        switch (cell->kind) {
        case TableCell::Kind::Text:
            if (model->wraps(index.column()))
                paintWrappedText(painter, content, font, *cell, alignment, option.palette.color(QPalette::Text));
            else
                paintText(painter, content, font, *cell, alignment, option.palette.color(QPalette::Text));
            break;
        case TableCell::Kind::Badge:
            paintBadge(painter, content, font, *cell, alignment);
            break;
        case TableCell::Kind::Marker: {
            const QRect bar(alignedLeft(content, kMarkerWidth, alignment), content.top() + 3, kMarkerWidth,
                            content.height() - 6);
            paintMarker(painter, bar, cell->color);
            break;
        }
        }
    }
    painter->restore();
}

void TableCellDelegate::paintText(QPainter* painter, const QRect& rect, const QFont& font,
                                  const TableCell& cell, Qt::Alignment alignment,
                                  const QColor& defaultColor) {
    const QFontMetrics metrics(font);
    // Icons are drawn after the text, so their slots come out of the text's room.
    const int room = std::max(0, rect.width() - iconsWidth(cell));
    // elidedText() can cut a text that horizontalAdvance() says fits; elide only what does not.
    const QString text = metrics.horizontalAdvance(cell.text) <= room
                             ? cell.text
                             : metrics.elidedText(cell.text, Qt::ElideRight, room);
    const int textWidth = metrics.horizontalAdvance(text);
    // Text and icons are aligned as one block; the text rect is exactly the text's width, so the
    // icons start where the text ends.
    const int x = alignedLeft(rect, textWidth + iconsWidth(cell), alignment);
    painter->setFont(font);
    painter->setPen(cell.color.isValid() ? cell.color : defaultColor);
    painter->drawText(QRect(x, rect.top(), textWidth, rect.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    paintIcons(painter, cell, x + textWidth, rect.center().y());
}

void TableCellDelegate::paintIcons(QPainter* painter, const TableCell& cell, int x, int centreY) {
    for (const QIcon& icon : cell.icons) {
        // Each icon comes after its gap, matching the gap plus size that iconsWidth counts per
        // icon.
        x += kIconGap;
        icon.paint(painter, QRect(x, centreY - kIconSize / 2, kIconSize, kIconSize));
        x += kIconSize;
    }
}

void TableCellDelegate::paintWrappedText(QPainter* painter, const QRect& rect, const QFont& font,
                                         const TableCell& cell, Qt::Alignment alignment,
                                         const QColor& defaultColor) {
    const QFontMetrics metrics(font);
    const int room = std::max(0, rect.width() - iconsWidth(cell));
    // Text that fits on one line is drawn exactly as in a non-wrapping column.
    if (metrics.horizontalAdvance(cell.text) <= room)
        return paintText(painter, rect, font, cell, alignment, defaultColor);
    QStringList lines = wrappedLines(font, cell.text, room);
    // A row too low for every line shows what it can, its last line ending with "…".
    const int fitting = std::max(1, (rect.height() - 2 * kWrappedPadding) / metrics.lineSpacing());
    if (lines.size() > fitting) {
        const QString rest = lines.mid(fitting - 1).join(QLatin1Char(' '));
        lines = lines.mid(0, fitting - 1);
        lines << metrics.elidedText(rest, Qt::ElideRight, room);
    }
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int x = alignedLeft(rect, widest + iconsWidth(cell), alignment);
    // Top of the block, chosen so that all the lines together are centred vertically in the rect.
    int y = rect.center().y() - static_cast<int>(lines.size()) * metrics.lineSpacing() / 2;
    painter->setFont(font);
    painter->setPen(cell.color.isValid() ? cell.color : defaultColor);
    for (const QString& line : lines) {
        painter->drawText(QRect(x, y, widest, metrics.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += metrics.lineSpacing();
    }
    // Icons follow the widest line and sit on the rect's vertical centre, not on any one line.
    paintIcons(painter, cell, x + widest, rect.center().y());
}

void TableCellDelegate::paintBadge(QPainter* painter, const QRect& rect, const QFont& font,
                                   const TableCell& cell, Qt::Alignment alignment) {
    if (cell.text.isEmpty())
        return;
    const int width = QFontMetrics(font).horizontalAdvance(cell.text) + 2 * kBadgePadding;
    const QRect plate(alignedLeft(rect, width, alignment), rect.center().y() - kBadgeHeight / 2, width,
                      kBadgeHeight);
    painter->setPen(Qt::NoPen);
    painter->setBrush(cell.color);
    painter->drawRoundedRect(plate, 6, 6);
    painter->setFont(font);
    painter->setPen(Qt::white);
    painter->drawText(plate, Qt::AlignCenter, cell.text);
}

void TableCellDelegate::paintMarker(QPainter* painter, const QRect& rect, const QColor& color) {
    // An invalid or fully transparent colour draws nothing at all, not even the white fade.
    if (!color.isValid() || color.alpha() == 0)
        return;
    QLinearGradient fade(rect.topLeft(), rect.topRight());
    fade.setColorAt(0, color);
    fade.setColorAt(1, Qt::white);
    painter->fillRect(rect, fade);
    painter->fillRect(QRect(rect.left(), rect.top(), kMarkerEdge, rect.height()), color);
}

void TableCellDelegate::paintPlaceholder(QPainter* painter, const QRect& rect) const {
    // The bar is 70% of the inner width (140 of 200, for example), vertically centred and 16 high,
    // with fully rounded ends.
    const QRect bar(rect.left(), rect.center().y() - kBarHeight / 2, rect.width() * 7 / 10, kBarHeight);
    // A light band sweeps across the bar; its edges fade into the base grey.
    QLinearGradient sweep(bar.topLeft(), bar.topRight());
    sweep.setColorAt(0, kBarBase);
    sweep.setColorAt(1, kBarBase);
    // The band's centre runs from -0.3 at phase 0 to 1.3 at phase 1, so it enters and leaves
    // beyond the bar's ends.
    const qreal centre = -0.3 + 1.6 * m_shimmerPhase;
    for (const auto& [at, colour] :
         {std::pair{centre - 0.3, kBarBase}, std::pair{centre, kBarLight}, std::pair{centre + 0.3, kBarBase}})
        if (at > 0 && at < 1)
            sweep.setColorAt(at, colour);
    painter->setPen(Qt::NoPen);
    painter->setBrush(sweep);
    painter->drawRoundedRect(bar, kBarHeight / 2, kBarHeight / 2);
}

QSize TableCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const TableModel* model = tableModel(index);
    const TableCell* cell = model ? model->cell(index) : nullptr;
    const int height = QFontMetrics(option.font).height() + 2 * kPadding;
    if (!cell)
        return {2 * kPadding + 40, height};
    const QFont font = cellFont(option.font, *cell);
    const int width = 2 * kPadding + leadingWidth(*cell) + contentWidth(font, *cell) + buttonsWidth(*cell);
    int buttonsHeight = 0;
    for (const CellButton& button : cell->buttons)
        buttonsHeight = std::max(buttonsHeight, buttonSize(button).height());
    // The height is the largest of the base height, the cell's own font height plus 8, and the
    // tallest button.
    return {width, std::max({height, QFontMetrics(font).height() + kPadding, buttonsHeight})};
}

} // namespace widgets
