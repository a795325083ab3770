/*
 * Draws a quick-pick card and reports taps on it. The constructor lays out three white labels.
 * When there is an image URL, it takes the picture from the shared cache or fetches it, and settle
 * records the image or that it failed. paintEvent draws the card and picture, through a faded
 * layer when the card is faded or disabled, while applyFade dims the labels to match. A resize
 * refits the label fonts to the width, and a left-button release passes the tap quantity to the
 * pick callback.
 */
#include "app/views/sales/card_item.h"

#include "app/widgets/label_fit.h"
#include "app/widgets/network_image_cache.h"
#include "app/widgets/painted_fade.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/theme.h"
#include "app/widgets/vector_icon.h"
#include "core/text/money_text.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace sales {
namespace {

// Room for the name above the price and stock lines.
constexpr int kNameHeight = 60;
// Opacity used for the picture and for every faded part of the card.
constexpr qreal kRadius = 8;
constexpr qreal kHalf = 0.5;
constexpr int kErrorIconSize = 32;
const QColor kLoadingGrey(0xE0, 0xE0, 0xE0);
constexpr int kNameSize = 19;
constexpr int kPriceSize = 16;
constexpr int kStockSize = 15;
constexpr int kSmallestSize = 11;
// Left and right margins together; the layout puts half on each side, and fitTexts subtracts the
// whole amount from the width.
constexpr int kHorizontalMargins = 18;

// Each label gets its own font and a white WindowText; applyFade later changes only that colour's
// alpha.
QLabel* whiteLabel(const QString& text, int pixelSize, bool bold) {
    auto* label = widgets::plainLabel(text);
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

CardItem::CardItem(const QString& itemName, const QString& stockText, const QString& imageUrl,
                   double tapQuantity, std::optional<double> amount, std::function<void(double)> onPick,
                   QWidget* parent)
    : QWidget(parent), m_tapQuantity(tapQuantity), m_onPick(std::move(onPick)),
      m_name(whiteLabel(itemName, kNameSize, true)),
      m_price(whiteLabel(amount ? moneyText(*amount) : QString(), kPriceSize, false)),
      m_stock(whiteLabel(stockText, kStockSize, true)) {
    setFixedHeight(kHeight);
    setCursor(Qt::PointingHandCursor);
    m_name->setWordWrap(true);
    // The name is capped at kNameHeight, so a long name wraps inside that box instead of pushing
    // the price down.
    m_name->setMaximumHeight(kNameHeight);
    m_name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kHorizontalMargins / 2, 8, kHorizontalMargins / 2, 8);
    layout->setSpacing(2);
    layout->addWidget(m_name);
    layout->addWidget(m_price);
    layout->addWidget(m_stock);
    layout->addStretch();
    // With no URL, m_picture stays None and nothing is drawn under the texts.
    if (imageUrl.isEmpty())
        return;
    widgets::NetworkImageCache& cache = widgets::NetworkImageCache::instance();
    // A cached image is settled right away, so the card never shows the loading grey for it.
    if (const std::optional<QImage> kept = cache.cached(imageUrl)) {
        settle(*kept);
        return;
    }
    // Loading is set before the fetch, so the grey box shows until settle replaces it.
    m_picture = Picture::Loading;
    cache.fetch(imageUrl, this, [this](const QImage& image) { settle(image); });
}

void CardItem::setFaded(bool faded) {
    m_faded = faded;
    applyFade();
}

void CardItem::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Enabling or disabling changes showsFaded, so the labels are tinted again.
    if (event->type() == QEvent::EnabledChange)
        applyFade();
}

void CardItem::applyFade() {
    // Painted faded rather than through an opacity effect: a widget with a graphics effect
    // draws itself over the dialogs that cover it when they repaint.
    QColor text(Qt::white);
    // Alpha 0.5 when faded or disabled, 1.0 otherwise.
    text.setAlphaF(showsFaded() ? kHalf : 1.0);
    for (QLabel* label : {m_name, m_price, m_stock}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, text);
        label->setPalette(palette);
    }
    // The repaint brings the painted card in line with the new label colours.
    update();
}

void CardItem::settle(const QImage& image) {
    m_image = image;
    // A null image, whether from the cache or the fetch, marks the picture as failed and paints
    // the error icon.
    m_picture = image.isNull() ? Picture::Failed : Picture::Shown;
    update();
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
    // The price and the stock each start from their own size and shrink toward kSmallestSize
    // independently of the name.
    for (auto [label, size] : {std::pair{m_price, kPriceSize}, std::pair{m_stock, kStockSize}})
        widgets::shrinkFontToFit(label, size, kSmallestSize, [&](const QFontMetrics& metrics) {
            return metrics.horizontalAdvance(label->text()) <= width;
        });
}

void CardItem::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // An unfaded card paints straight onto the widget without a layer.
    if (!showsFaded()) {
        paintCard(painter);
        return;
    }
    // Faded as one layer, the way the texts are: the picture keeps its place on the card.
    widgets::paintFaded(painter, *this, kHalf, [this](QPainter& layer) { paintCard(layer); });
}

void CardItem::paintCard(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    // A translucent black shape 2 pixels lower forms the shadow. The face drawn over it is 2
    // pixels shorter, so the shadow shows along the bottom edge.
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 2, -1, 0), kRadius, kRadius);
    const QRectF face = QRectF(rect()).adjusted(0, 0, -1, -2);
    painter.setBrush(widgets::Theme::primary());
    painter.drawRoundedRect(face, kRadius, kRadius);
    paintPicture(painter, face);
}

void CardItem::paintPicture(QPainter& painter, const QRectF& face) const {
    if (m_picture == Picture::None)
        return;
    QPainterPath rounded;
    rounded.addRoundedRect(face, kRadius, kRadius);
    // The clip keeps the picture inside the rounded face; the 0.5 opacity applies to whichever
    // picture state is drawn.
    painter.setClipPath(rounded);
    painter.setOpacity(kHalf);
    switch (m_picture) {
    case Picture::Loading:
        painter.fillRect(face, kLoadingGrey);
        break;
    case Picture::Shown: {
        // Cropped to cover the card: the shorter side fits, the longer one is cut evenly.
        const QSizeF covering = QSizeF(m_image.size()).scaled(face.size(), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(QRectF(face.center() - QPointF(covering.width(), covering.height()) / 2, covering),
                          m_image);
        break;
    }
    case Picture::Failed: {
        const QRect icon(0, 0, kErrorIconSize, kErrorIconSize);
        widgets::vectorIcon(widgets::IconName::Error, Qt::white, kErrorIconSize)
            .paint(&painter, icon.translated(face.center().toPoint() - icon.center()));
        break;
    }
    case Picture::None:
        break;
    }
}

void CardItem::mouseReleaseEvent(QMouseEvent* event) {
    // Only a release inside the card picks, so dragging off it cancels the tap; without a callback
    // nothing happens.
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()) && m_onPick)
        m_onPick(m_tapQuantity);
}

} // namespace sales
