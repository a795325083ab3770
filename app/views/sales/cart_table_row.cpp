/*
 * Shows one cart row as labels and tool buttons placed by hand. display keeps a copy of the row,
 * rewrites only the texts that differ, and lays the line out again only when the set of visible
 * buttons changes. setMoneyNeed and resizeEvent also lay it out, because the money columns follow
 * the table's widest amount and the name follows the line's width. Each button reports its action
 * with the line's fixed index, which the table maps to a cart row.
 */
#include "app/views/sales/cart_table_row.h"

#include "app/views/sales/cart_columns.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/vector_icon.h"
#include "core/text/decimal_text.h"
#include "core/text/money_text.h"

#include <QLabel>
#include <QPainter>
#include <QTextLayout>
#include <QToolButton>

#include <map>

namespace sales {
namespace {

constexpr int kButtonSize = 32;
constexpr int kCellGap = CartColumns::kCellGap;
// A row is 50 high: room for two lines of a name.
constexpr int kNameLines = 2;

// The returned reference stays valid because std::map never moves an entry when others are added.
// try_emplace adds an empty icon only for a new pair, and that icon is then drawn.
const QIcon& icon(widgets::IconName name, QRgb colour) {
    // Drawn once per kind: a long cart makes hundreds of buttons.
    static std::map<std::pair<widgets::IconName, QRgb>, QIcon> cache;
    auto [entry, added] = cache.try_emplace({name, colour});
    if (added)
        entry->second = widgets::vectorIcon(name, QColor::fromRgb(colour), 20);
    return entry->second;
}

void setText(QLabel* label, const QString& text) {
    if (label->text() != text)
        label->setText(text);
}

// `name` as it shows wrapped into `width`: on two lines at most, the second one cut with "…"
// when the name needs more.
struct ShownName {
    QString text;
    bool cut = false;
};

// Wrapping at word boundaries or anywhere breaks a word wider than `width` instead of letting it
// run over. When a third line could still be made, the second line is replaced by everything from
// its own start, elided to `width`.
ShownName nameInTwoLines(const QString& name, const QFont& font, int width) {
    QTextLayout layout(name, font);
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrap);
    layout.beginLayout();
    QStringList lines;
    int lastStart = 0;
    for (int i = 0; i < kNameLines; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        lastStart = line.textStart();
        // Trimmed so the blank the wrap broke at does not lead or end a line.
        lines << name.mid(line.textStart(), line.textLength()).trimmed();
    }
    const bool cut = layout.createLine().isValid();
    layout.endLayout();
    if (cut)
        lines.last() = QFontMetrics(font).elidedText(name.mid(lastStart).trimmed(), Qt::ElideRight, width);
    return {lines.join(QLatin1Char('\n')), cut};
}

} // namespace

// m_index is declared before the widgets, so it is already set when addLabel and addButton build
// object names such as "cartRow3Price".
CartTableRow::CartTableRow(int index, QWidget* parent)
    : QWidget(parent), m_index(index), m_code(addLabel(QStringLiteral("Code"), Qt::AlignLeft)),
      m_name(addLabel(QStringLiteral("Name"), Qt::AlignLeft)),
      m_price(addLabel(QStringLiteral("Price"), Qt::AlignLeft)),
      m_minus(addButton(QStringLiteral("Minus"), icon(widgets::IconName::Remove, 0xFF000000), Action::Minus)),
      m_quantity(addLabel(QStringLiteral("Quantity"), Qt::AlignHCenter)),
      m_plus(addButton(QStringLiteral("Plus"), icon(widgets::IconName::Add, 0xFF000000), Action::Plus)),
      m_discount(addLabel(QStringLiteral("Discount"), Qt::AlignLeft)),
      m_subtotal(addLabel(QStringLiteral("Subtotal"), Qt::AlignLeft)),
      m_courtesy(
          addButton(QStringLiteral("Courtesy"), icon(widgets::IconName::Coin, 0xFFF9A825), Action::Courtesy)),
      m_discountButton(addButton(QStringLiteral("DiscountButton"),
                                 icon(widgets::IconName::AttachMoney, 0xFF2E7D32), Action::Discount)),
      m_remove(
          addButton(QStringLiteral("Remove"), icon(widgets::IconName::Delete, 0xFFD32F2F), Action::Remove)) {
    setObjectName(QStringLiteral("cartRow%1").arg(index));
    setFixedHeight(CartColumns::kRowHeight);
}

QLabel* CartTableRow::addLabel(const QString& part, Qt::Alignment alignment) {
    auto* label = widgets::plainLabel(QString(), this);
    label->setObjectName(QStringLiteral("cartRow%1%2").arg(m_index).arg(part));
    label->setFont(CartColumns::cellFont());
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

QToolButton* CartTableRow::addButton(const QString& part, const QIcon& buttonIcon, Action action) {
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("cartRow%1%2").arg(m_index).arg(part));
    button->setIcon(buttonIcon);
    button->setIconSize(QSize(20, 20));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->resize(kButtonSize, kButtonSize);
    // The index is the line's position and stays fixed for its life: the table keeps its lines and
    // only adds or drops them at the end.
    connect(button, &QToolButton::clicked, this, [this, action] { emit triggered(action, m_index); });
    return button;
}

void CartTableRow::display(const CartRow& row) {
    // Compares every field through CartRow's defaulted ==.
    if (m_shown == row)
        return;
    // Button positions depend on which buttons are hidden, so the line needs a layout on its first
    // row and whenever selling by weight, courtesy or discount changes.
    const bool buttonsChanged = !m_shown || m_shown->soldByWeight() != row.soldByWeight() ||
                                m_shown->offersCourtesy() != row.offersCourtesy() ||
                                m_shown->offersDiscount() != row.offersDiscount();
    m_shown = row;
    setText(m_code, QString::number(row.item_id));
    setText(m_price, moneyText(row.amount));
    setText(m_quantity, shortestDecimalQText(row.quantity));
    setText(m_discount, moneyText(row.discount));
    setText(m_subtotal, moneyText(row.subtotal));
    // Called after m_shown is set, because showName reads the name from it.
    showName();
    if (buttonsChanged) {
        m_minus->setVisible(!row.soldByWeight());
        m_plus->setVisible(!row.soldByWeight());
        m_courtesy->setVisible(row.offersCourtesy());
        m_discountButton->setVisible(row.offersDiscount());
        place();
    }
}

// Measured from the texts as shown, so display must come first.
int CartTableRow::moneyNeed() const {
    int need = 0;
    for (const QLabel* amount : {m_price, m_discount, m_subtotal})
        need = std::max(need, CartColumns::moneyNeed(amount->text()));
    return need;
}

void CartTableRow::setMoneyNeed(int need) {
    // The table passes the same need to every line on each redraw; an equal value skips the
    // layout.
    if (need == m_moneyNeed)
        return;
    m_moneyNeed = need;
    place();
}

void CartTableRow::resizeEvent(QResizeEvent*) {
    place();
}

void CartTableRow::place() {
    const CartColumns columns(width(), m_moneyNeed);
    const int h = height();
    // Buttons are centred: (50 − 32) / 2 = 9 from the top.
    const int buttonTop = (h - kButtonSize) / 2;
    auto cell = [h](QWidget* widget, CartColumns::Span span) {
        widget->setGeometry(span.x, 0, std::max(0, span.width - kCellGap), h);
    };
    cell(m_code, columns[CartColumns::Code]);
    cell(m_name, columns[CartColumns::Name]);
    // Called after the name label gets its geometry, because the wrap uses its width.
    showName();
    cell(m_price, columns[CartColumns::Price]);
    cell(m_discount, columns[CartColumns::Discount]);
    cell(m_subtotal, columns[CartColumns::Subtotal]);

    const CartColumns::Span quantity = columns[CartColumns::Quantity];
    m_minus->move(quantity.x, buttonTop);
    const int quantityEnd = quantity.x + quantity.width - kCellGap;
    // The text sits between the two buttons. With a 130-wide column, quantityEnd is x + 122, the
    // text is 122 − 64 = 58 wide and plus sits at x + 90.
    m_quantity->setGeometry(quantity.x + kButtonSize, 0, quantityEnd - quantity.x - 2 * kButtonSize, h);
    m_plus->move(quantityEnd - kButtonSize, buttonTop);

    // Action buttons sit at the right edge, in the order coin, money sign, bin.
    const CartColumns::Span actions = columns[CartColumns::Actions];
    int x = actions.x + actions.width;
    // Walks in from the right edge and skips hidden buttons, so the shown ones close up. With all
    // three shown, 36 apart, the coin lands 108 left of the edge, inside the 116-pixel column.
    for (QToolButton* button : {m_remove, m_discountButton, m_courtesy}) {
        if (button->isHidden())
            continue;
        x -= kButtonSize + 4;
        button->move(x, buttonTop);
    }
}

void CartTableRow::showName() {
    // A long name takes a second line; one longer still ends with "…" and shows whole as a tip.
    const QString name = m_shown ? m_shown->name : QString();
    const ShownName shown = nameInTwoLines(name, m_name->font(), m_name->width());
    setText(m_name, shown.text);
    m_name->setToolTip(shown.cut ? widgets::plainToolTip(name) : QString());
}

void CartTableRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QColor(0xE0, 0xE0, 0xE0));
    // Drawn on the last pixel row so the grey separator stays inside the line.
    painter.drawLine(0, height() - 1, width(), height() - 1);
}

} // namespace sales
