#include "app/views/sales/card_item.h"

#include "app/widgets/label_fit.h"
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
constexpr int kPriceSize = 16;
constexpr int kStockSize = 15;
constexpr int kSmallestSize = 11;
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
      m_name(whiteLabel(itemName, kNameSize, true)),
      m_price(whiteLabel(amount ? moneyText(*amount) : QString(), kPriceSize, false)),
      m_stock(whiteLabel(stockText, kStockSize, true)) {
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
    fitTexts();
}

void CardItem::fitTexts() {
    // A narrow card shrinks its texts rather than cutting them: every word of the name fits its
    // width and the name's lines fit above the price; the price and the stock fit one line.
    const int width = std::max(1, this->width() - kHorizontalMargins);
    widgets::shrinkFontToFit(m_name, kNameSize, kSmallestSize, [&](const QFontMetrics& metrics) {
        return widgets::wrapsWithin(metrics, m_name->text(), width, kNameHeight);
    });
    for (auto [label, size] : {std::pair{m_price, kPriceSize}, std::pair{m_stock, kStockSize}})
        widgets::shrinkFontToFit(label, size, kSmallestSize, [&](const QFontMetrics& metrics) {
            return metrics.horizontalAdvance(label->text()) <= width;
        });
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
