#include "app/views/sales/card_item.h"

#include "app/widgets/theme.h"
#include "core/text/money_text.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace sales {
namespace {

// Room for the name above the price and stock lines.
constexpr int kNameHeight = 60;
constexpr int kNameSize = 19;
constexpr int kSmallestNameSize = 12;
constexpr int kHorizontalMargins = 18;

QLabel* whiteLabel(const QString& text, int pixelSize, bool bold) {
    auto* label = new QLabel(text);
    QFont font;
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

} // namespace

CardItem::CardItem(const QString& itemName, const QString& stockText, double tapQuantity,
                   std::optional<double> amount, std::function<void(double)> onPick, QWidget* parent)
    : QWidget(parent), m_tapQuantity(tapQuantity), m_onPick(std::move(onPick)),
      m_name(whiteLabel(itemName, 19, true)),
      m_price(whiteLabel(amount ? moneyText(*amount) : QString(), 16, false)),
      m_stock(whiteLabel(stockText, 15, true)) {
    setFixedHeight(kHeight);
    setCursor(Qt::PointingHandCursor);
    m_name->setWordWrap(true);
    m_name->setMaximumHeight(kNameHeight);
    m_name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kHorizontalMargins / 2, 8, kHorizontalMargins / 2, 8);
    layout->setSpacing(2);
    layout->addWidget(m_name);
    layout->addWidget(m_price);
    layout->addWidget(m_stock);
    layout->addStretch();
}

QString CardItem::itemName() const {
    return m_name->text();
}

QString CardItem::stockText() const {
    return m_stock->text();
}

QString CardItem::priceText() const {
    return m_price->text();
}

void CardItem::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitName();
}

void CardItem::fitName() {
    // A long name shrinks until every word fits the card's width and the lines fit above the
    // price: nothing of it is cut.
    const int width = std::max(1, this->width() - kHorizontalMargins);
    const QString name = m_name->text();
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QFont font = m_name->font();
    for (int size = kNameSize; size >= kSmallestNameSize; --size) {
        font.setPixelSize(size);
        const QFontMetrics metrics(font);
        const bool wordsFit = std::all_of(words.begin(), words.end(), [&](const QString& word) {
            return metrics.horizontalAdvance(word) <= width;
        });
        if (wordsFit &&
            metrics.boundingRect(QRect(0, 0, width, 1000), Qt::TextWordWrap, name).height() <= kNameHeight)
            break;
    }
    m_name->setFont(font);
}

void CardItem::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 2, -1, 0), 8, 8);
    painter.setBrush(widgets::Theme::primary());
    painter.drawRoundedRect(QRectF(rect()).adjusted(0, 0, -1, -2), 8, 8);
}

void CardItem::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()) && m_onPick)
        m_onPick(m_tapQuantity);
}

} // namespace sales
