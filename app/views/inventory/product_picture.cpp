/*
 * Draws a product's picture in the stock table: a NetworkImage 40 by 40 with a drawn default,
 * clickable only when the product has an address, emitting clicked on a left release inside it.
 */
#include "app/views/inventory/product_picture.h"

#include "app/widgets/network_image.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace inventory {

ProductPicture::ProductPicture(const QString& url, QWidget* parent)
    : QWidget(parent),
      m_image(new widgets::NetworkImage(QSize(kWidth, kWidth), defaultPicture(QSize(kWidth, kWidth)))),
      m_clickable(!url.isEmpty()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_image, 0, Qt::AlignCenter);
    if (m_clickable) {
        setCursor(Qt::PointingHandCursor);
        m_image->setUrl(url);
    }
}

bool ProductPicture::showsDefault() const {
    return m_image->showsFallback();
}

QPixmap ProductPicture::defaultPicture(QSize size) {
    // A grey landscape: a frame with a sun and two hills, drawn at twice the size for sharpness.
    const int ratio = 2;
    QPixmap picture(size * ratio);
    picture.fill(QColor(0xEE, 0xEE, 0xEE));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Maps a 24-unit grid onto the doubled pixmap: for size 40x40 the pixmap is 80x80 and each
    // unit is 80/24, about 3.33 pixels.
    painter.scale(ratio * size.width() / 24.0, ratio * size.height() / 24.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xBD, 0xBD, 0xBD));
    painter.drawEllipse(QPointF(8, 8), 2.2, 2.2);
    painter.drawPolygon(
        QPolygonF({QPointF(3, 19), QPointF(9, 11), QPointF(13, 16), QPointF(15.5, 13.5), QPointF(21, 19)}));
    painter.end();
    // Ratio 2 makes the 80x80 pixmap lay out as 40x40 while drawing sharp on high-density screens.
    picture.setDevicePixelRatio(ratio);
    return picture;
}

void ProductPicture::mouseReleaseEvent(QMouseEvent* event) {
    // The release must fall inside the widget, so a press dragged out and released elsewhere does
    // not click.
    if (m_clickable && event->button() == Qt::LeftButton && rect().contains(event->pos()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

} // namespace inventory
