/*
 * Shows a circular picture in one of three states: the default silhouette, a grey loading disc, or
 * the loaded image cropped to fill the circle. setUrl drives the state. It settles at once on an
 * empty address or a cache hit; otherwise it shows Loading and asks NetworkImageCache to fetch.
 * settle stores the result, repaints and emits loaded.
 */
#include "app/widgets/avatar.h"

#include "app/widgets/network_image_cache.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace widgets {

Avatar::Avatar(int size, QWidget* parent) : QWidget(parent) {
    setFixedSize(size, size);
}

QPixmap Avatar::defaultPicture(int size) {
    // A function-local cache keyed by size, so each size is drawn once and later calls return the
    // kept pixmap.
    static QHash<int, QPixmap> pictures;
    if (const auto kept = pictures.constFind(size); kept != pictures.constEnd())
        return *kept;
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(picture.rect());
    QPainterPath circle;
    circle.addEllipse(area);
    painter.setClipPath(circle);
    painter.fillRect(area, QColor(0xC7, 0xCD, 0xD3));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    const qreal side = area.width();
    painter.drawEllipse(QPointF(side / 2, side * 0.38), side * 0.18, side * 0.18);
    // The body ellipse is centred near the bottom edge, so the circular clip cuts it down to
    // shoulders under the head.
    painter.drawEllipse(QPointF(side / 2, side * 0.98), side * 0.36, side * 0.32);
    painter.end();
    pictures.insert(size, picture);
    return picture;
}

void Avatar::setUrl(const QString& url) {
    // The same address again returns here, even while it is still loading, so no second fetch
    // starts.
    if (url == m_url)
        return;
    m_url = url;
    if (url.isEmpty()) {
        // An empty address settles on a null image: the state becomes Default and loaded(false) is
        // emitted.
        settle({});
        return;
    }
    if (const std::optional<QImage> kept = NetworkImageCache::instance().cached(url)) {
        settle(*kept);
        return;
    }
    m_shows = Shows::Loading;
    update();
    // The callback compares its own url with m_url, so a reply for an address that a later setUrl
    // replaced is dropped.
    NetworkImageCache::instance().fetch(url, this, [this, url](const QImage& picture) {
        if (url == m_url)
            settle(picture);
    });
}

void Avatar::settle(const QImage& picture) {
    m_picture = picture;
    // A null image, such as one from a failed fetch, falls back to the default picture.
    m_shows = picture.isNull() ? Shows::Default : Shows::Picture;
    update();
    emit loaded(m_shows == Shows::Picture);
}

void Avatar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_shows == Shows::Default) {
        painter.drawPixmap(0, 0, defaultPicture(width()));
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF area(rect());
    QPainterPath circle;
    circle.addEllipse(area);
    painter.setClipPath(circle);
    if (m_shows == Shows::Loading) {
        painter.fillRect(area, QColor(0xE0, 0xE0, 0xE0));
        return;
    }
    // Cropped to fill: the shorter side fits the circle, the longer one is cut evenly.
    const QSizeF scaled = QSizeF(m_picture.size()).scaled(area.size(), Qt::KeepAspectRatioByExpanding);
    painter.drawImage(QRectF((area.width() - scaled.width()) / 2, (area.height() - scaled.height()) / 2,
                             scaled.width(), scaled.height()),
                      m_picture);
}

} // namespace widgets
