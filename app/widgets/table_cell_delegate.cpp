#include "app/widgets/table_cell_delegate.h"

#include "app/widgets/dialog_buttons.h"
#include "app/widgets/table_model.h"

#include <QLinearGradient>
#include <QPainter>

namespace widgets {
namespace {

constexpr int kIconSize = 18;
constexpr int kIconGap = 4;
constexpr int kBadgePadding = 8;
constexpr int kBadgeHeight = 22;
constexpr int kMarkerWidth = 6;
constexpr int kMarkerEdge = 2;
constexpr int kBarHeight = 16;
const QColor kRule(0xE0, 0xE0, 0xE0);
const QColor kBarBase(0xE0, 0xE0, 0xE0);
const QColor kBarLight(0xF5, 0xF5, 0xF5);

const TableModel* tableModel(const QModelIndex& index) {
    return qobject_cast<const TableModel*>(index.model());
}

// Left edge of a block `width` wide placed in `rect` by the horizontal part of `alignment`.
int alignedLeft(const QRect& rect, int width, Qt::Alignment alignment) {
    if (alignment & Qt::AlignRight)
        return rect.right() + 1 - width;
    if (alignment & Qt::AlignHCenter)
        return rect.left() + (rect.width() - width) / 2;
    return rect.left();
}

} // namespace

TableCellDelegate::TableCellDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QSize TableCellDelegate::buttonSize(const CellButton& button) {
    if (button.text.isEmpty())
        return {kButtonSize, kButtonSize};
    return outlinedButtonSize(button.text, button.size);
}

int TableCellDelegate::buttonsWidth(const TableCell& cell) {
    int width = 0;
    for (const CellButton& button : cell.buttons)
        width += buttonSize(button).width() + kButtonGap;
    return width;
}

int TableCellDelegate::leadingWidth(const TableCell& cell) {
    return cell.leading ? cell.leadingWidth + kLeadingGap : 0;
}

QFont TableCellDelegate::cellFont(const QFont& base, const TableCell& cell) {
    QFont font = base;
    font.setBold(cell.bold || cell.kind == TableCell::Kind::Badge);
    if (cell.pixelSize > 0)
        font.setPixelSize(cell.pixelSize);
    return font;
}

int TableCellDelegate::contentWidth(const QFont& font, const TableCell& cell) {
    switch (cell.kind) {
    case TableCell::Kind::Marker:
        return kMarkerWidth;
    case TableCell::Kind::Badge:
        return cell.text.isEmpty() ? 0 : QFontMetrics(font).horizontalAdvance(cell.text) + 2 * kBadgePadding;
    case TableCell::Kind::Text:
        break;
    }
    int width = QFontMetrics(font).horizontalAdvance(cell.text);
    for (std::size_t i = 0; i < cell.icons.size(); ++i)
        width += kIconGap + kIconSize;
    return width;
}

void TableCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const TableModel* model = tableModel(index);
    const QColor background = model ? model->background(index.row()) : QColor();
    painter->fillRect(option.rect, background.isValid() ? background : QColor(Qt::white));
    painter->setPen(kRule);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());

    const QRect inner = option.rect.adjusted(kPadding, 0, -kPadding, 0);
    if (model && model->isPlaceholder(index.row())) {
        paintPlaceholder(painter, inner);
        painter->restore();
        return;
    }
    const TableCell* cell = model ? model->cell(index) : nullptr;
    if (cell) {
        const QRect content = inner.adjusted(leadingWidth(*cell), 0, -buttonsWidth(*cell), 0);
        const QFont font = cellFont(option.font, *cell);
        const Qt::Alignment alignment = model->alignment(index.column());
        switch (cell->kind) {
        case TableCell::Kind::Text:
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
    const int iconsWidth = static_cast<int>(cell.icons.size()) * (kIconGap + kIconSize);
    const int textRoom = std::max(0, rect.width() - iconsWidth);
    // elidedText() can cut a text that horizontalAdvance() says fits; elide only what does not.
    const QString text = metrics.horizontalAdvance(cell.text) <= textRoom
                             ? cell.text
                             : metrics.elidedText(cell.text, Qt::ElideRight, textRoom);
    const int textWidth = metrics.horizontalAdvance(text);
    int x = alignedLeft(rect, textWidth + iconsWidth, alignment);
    painter->setFont(font);
    painter->setPen(cell.color.isValid() ? cell.color : defaultColor);
    painter->drawText(QRect(x, rect.top(), textWidth, rect.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    x += textWidth;
    for (const QIcon& icon : cell.icons) {
        x += kIconGap;
        icon.paint(painter, QRect(x, rect.center().y() - kIconSize / 2, kIconSize, kIconSize));
        x += kIconSize;
    }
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
    if (!color.isValid() || color.alpha() == 0)
        return;
    QLinearGradient fade(rect.topLeft(), rect.topRight());
    fade.setColorAt(0, color);
    fade.setColorAt(1, Qt::white);
    painter->fillRect(rect, fade);
    painter->fillRect(QRect(rect.left(), rect.top(), kMarkerEdge, rect.height()), color);
}

void TableCellDelegate::paintPlaceholder(QPainter* painter, const QRect& rect) const {
    const QRect bar(rect.left(), rect.center().y() - kBarHeight / 2, rect.width() * 7 / 10, kBarHeight);
    // A light band sweeps across the bar; its edges fade into the base grey.
    QLinearGradient sweep(bar.topLeft(), bar.topRight());
    sweep.setColorAt(0, kBarBase);
    sweep.setColorAt(1, kBarBase);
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
    return {width, std::max({height, QFontMetrics(font).height() + kPadding, buttonsHeight})};
}

} // namespace widgets
