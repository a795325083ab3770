/*
 * Hands the calendar round avatars from m_pictures, filling it on first request. A new http
 * address gets the default picture at once while the image cache fetches it. When the image
 * arrives, the entry is replaced and arrived is emitted so the views repaint.
 */
#include "app/views/appointments/calendar_pictures.h"

#include "app/widgets/avatar.h"
#include "app/widgets/network_image_cache.h"

#include <QPainter>
#include <QPainterPath>

namespace appointments {

QPixmap CalendarPictures::picture(const QString& url) {
    if (!url.startsWith(QLatin1String("http")))
        return widgets::Avatar::defaultPicture(m_size);
    if (const auto kept = m_pictures.constFind(url); kept != m_pictures.constEnd())
        return *kept;
    widgets::NetworkImageCache& cache = widgets::NetworkImageCache::instance();
    // Already in the session cache: converted now and stored, with no fetch.
    if (const std::optional<QImage> image = cache.cached(url))
        return m_pictures[url] = covering(*image);
    // The default picture is stored first, so later calls before the answer find it and do not
    // fetch again.
    m_pictures.insert(url, widgets::Avatar::defaultPicture(m_size));
    cache.fetch(url, this, [this, url](const QImage& image) {
        // A null image leaves the default picture in place and emits nothing.
        if (image.isNull())
            return;
        m_pictures[url] = covering(image);
        emit arrived();
    });
    return m_pictures[url];
}

QPixmap CalendarPictures::covering(const QImage& image) const {
    // Scaled to cover the square and centred: a 100×50 image at size 40 becomes 80×40, drawn at x
    // = (40 − 80) / 2 = −20 and clipped to the circle.
    const QImage scaled =
        image.scaled(m_size, m_size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPixmap round(m_size, m_size);
    round.fill(Qt::transparent);
    QPainter painter(&round);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(round.rect()));
    painter.setClipPath(circle);
    painter.drawImage(QPointF((m_size - scaled.width()) / 2.0, (m_size - scaled.height()) / 2.0), scaled);
    return round;
}

} // namespace appointments
