#include "app/views/sales/cart_table.h"

#include "app/views/sales/cart.h"
#include "app/views/sales/cart_columns.h"
#include "app/widgets/elided_label.h"
#include "app/widgets/plain_text.h"

#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace sales {
namespace {

// The empty table shows its message on its second line.
constexpr std::size_t kEmptyMessageLine = 1;

constexpr const char* kHeadings[] = {"Cód", "Produto/Serviço", "Preço", "Qtd.", "Desc.", "Subtotal", ""};

} // namespace

CartTable::CartTable(QWidget* parent)
    : QWidget(parent), m_heading(new QWidget), m_scroll(new QScrollArea), m_body(new QWidget),
      m_empty(widgets::plainLabel(QStringLiteral("Nenhum Item Adicionado"), m_body)) {
    setObjectName(QStringLiteral("cartTable"));
    setMinimumWidth(CartColumns::kMinimumWidth);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#cartTable { background: white; }"));

    m_heading->setFixedHeight(CartColumns::kRowHeight);
    for (const char* text : kHeadings) {
        // A name column squeezed by large amounts cuts its heading with "…".
        auto* label = new widgets::ElidedLabel(m_heading);
        label->setText(QString::fromUtf8(text));
        label->setFont(CartColumns::headingFont());
    }

    QFont emptyFont;
    emptyFont.setPixelSize(20);
    emptyFont.setBold(true);
    m_empty->setObjectName(QStringLiteral("emptyCart"));
    m_empty->setFont(emptyFont);
    m_empty->setAlignment(Qt::AlignCenter);

    m_body->setObjectName(QStringLiteral("cartBody"));
    m_body->installEventFilter(this);
    m_scroll->setWidget(m_body);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea, #cartBody { background: white; }"));

    // A new line makes the body taller first, and the scroll range follows.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, &CartTable::revealRow);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_heading);
    layout->addWidget(m_scroll, 1);
}

void CartTable::display(const Cart& cart) {
    const auto count = static_cast<std::size_t>(cart.size());
    while (m_lines.size() > count) {
        delete m_lines.back();
        m_lines.pop_back();
    }
    const std::size_t firstNew = m_lines.size();
    while (m_lines.size() < count) {
        auto* line = new CartTableRow(static_cast<int>(m_lines.size()), m_body);
        connect(line, &CartTableRow::triggered, this, &CartTable::triggered);
        m_lines.push_back(line);
    }
    int moneyNeed = 0;
    for (std::size_t i = 0; i < count; ++i) {
        m_lines[i]->display(cart.rows()[i]);
        moneyNeed = std::max(moneyNeed, m_lines[i]->moneyNeed());
    }
    for (CartTableRow* line : m_lines)
        line->setMoneyNeed(moneyNeed);
    if (moneyNeed != m_moneyNeed) {
        m_moneyNeed = moneyNeed;
        placeHeadings();
    }
    if (m_rowToShow >= static_cast<int>(count))
        m_rowToShow.reset();
    m_empty->setVisible(count == 0);
    // No taller than its lines: a body taller than the room would bring a scroll bar, which
    // narrows the lines and moves their cells off the headings.
    m_body->setMinimumHeight(CartColumns::kRowHeight *
                             static_cast<int>(std::max(count, kEmptyMessageLine + 1)));
    if (firstNew < count)
        placeLines(firstNew);
}

void CartTable::showRow(int index) {
    m_rowToShow = index;
    revealRow();
}

void CartTable::revealRow() {
    if (!m_rowToShow)
        return;
    const int top = *m_rowToShow * CartColumns::kRowHeight;
    if (top + CartColumns::kRowHeight > m_body->height())
        return;
    const int half = CartColumns::kRowHeight / 2;
    m_scroll->ensureVisible(0, top + half, 0, half);
    m_rowToShow.reset();
}

bool CartTable::eventFilter(QObject* watched, QEvent* event) {
    // The body grows in height with every line; the lines move only when its width changes. The
    // headings take the body's width, not their own, to stay over their cells beside a scroll bar.
    if (watched == m_body && event->type() == QEvent::Resize &&
        static_cast<QResizeEvent*>(event)->oldSize().width() != m_body->width()) {
        placeLines(0);
        placeHeadings();
    }
    return QWidget::eventFilter(watched, event);
}

void CartTable::placeHeadings() {
    const CartColumns columns(m_body->width(), m_moneyNeed);
    const auto labels = m_heading->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    for (int column = 0; column < labels.size(); ++column) {
        const CartColumns::Span span = columns[static_cast<CartColumns::Column>(column)];
        labels[column]->setGeometry(span.x, 0, std::max(0, span.width - CartColumns::kCellGap),
                                    CartColumns::kRowHeight);
        labels[column]->setAlignment(column == CartColumns::Quantity ? Qt::AlignCenter
                                                                     : Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void CartTable::placeLines(std::size_t first) {
    const int width = m_body->width();
    for (std::size_t i = first; i < m_lines.size(); ++i) {
        m_lines[i]->setGeometry(0, static_cast<int>(i) * CartColumns::kRowHeight, width,
                                CartColumns::kRowHeight);
        m_lines[i]->show();
    }
    // Under "Qtd." on its line, free to run over the empty cells beside it.
    const CartColumns::Span quantity = CartColumns(width, m_moneyNeed)[CartColumns::Quantity];
    const int textWidth = std::min(width, m_empty->sizeHint().width());
    const int centre = quantity.x + quantity.width / 2;
    m_empty->setGeometry(std::clamp(centre - textWidth / 2, 0, std::max(0, width - textWidth)),
                         CartColumns::kRowHeight * static_cast<int>(kEmptyMessageLine), textWidth,
                         CartColumns::kRowHeight);
}

} // namespace sales
