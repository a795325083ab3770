/*
 * Shows an image fetched by address in a fixed box, with the fallback picture until the shared
 * NetworkImageCache delivers it. setUrl records the address asked for last, then either shows a
 * kept image at once or asks the cache, ignoring any answer for an address no longer current.
 * showImage and showFallback both go through showFitted and record which of the two is shown.
 */
#include "app/widgets/network_image.h"

#include "app/widgets/network_image_cache.h"

#include <QPainter>
#include <QStyle>

namespace widgets {

NetworkImage::NetworkImage(QSize box, QPixmap fallback, QWidget* parent)
    : QLabel(parent), m_box(box), m_fallback(std::move(fallback)) {
    setFixedSize(box);
    setAlignment(Qt::AlignCenter);
    showFallback();
}

void NetworkImage::setUrl(const QString& url) {
    m_url = url;
    if (url.isEmpty())
        return showFallback();
    if (const std::optional<QImage> image = NetworkImageCache::instance().cached(url)) {
        showImage(*image);
        emit loaded(true);
        return;
    }
    showFallback();
    // The widget is the fetch's context, so the cache drops the callback if the widget is
    // destroyed first; the address is captured by value so it can be compared with m_url when the
    // answer comes.
    NetworkImageCache::instance().fetch(url, this, [this, url](const QImage& image) {
        if (url != m_url)
            return; // another address was asked for meanwhile
        if (image.isNull())
            showFallback();
        else
            showImage(image);
        emit loaded(!image.isNull());
    });
}

void NetworkImage::setOpacity(qreal opacity) {
    m_opacity = opacity;
    update();
}

void NetworkImage::paintEvent(QPaintEvent* event) {
    if (m_opacity >= 1.0) {
        QLabel::paintEvent(event);
        return;
    }
    // Painted at its opacity here rather than through an opacity effect: a widget with a
    // graphics effect draws itself over the dialogs that cover it when they repaint.
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    style()->drawItemPixmap(&painter, contentsRect(), alignment(), pixmap(Qt::ReturnByValue));
}

void NetworkImage::showImage(const QImage& image) {
    showFitted(image);
    m_showsFallback = false;
}

void NetworkImage::showFallback() {
    showFitted(m_fallback.toImage());
    m_showsFallback = true;
}

void NetworkImage::showFitted(const QImage& image) {
    // Scaled to the box times the device pixel ratio and tagged with that ratio, the pixmap stays
    // sharp on dense screens: a 100×100 box at ratio 2 gets a 200×200 pixmap that lays out as
    // 100×100.
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap =
        QPixmap::fromImage(image.scaled(m_box * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(ratio);
    setPixmap(pixmap);
}

} // namespace widgets
