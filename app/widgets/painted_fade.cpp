/*
 * Paints a widget's content into a transparent offscreen image, then draws that image once at the
 * given opacity, so overlapping strokes fade as one.
 */
#include "app/widgets/painted_fade.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

namespace widgets {

void paintFaded(QPainter& painter, const QWidget& widget, qreal opacity,
                const std::function<void(QPainter&)>& paint) {
    const qreal ratio = widget.devicePixelRatioF();
    // Sized in device pixels so the layer stays sharp on scaled screens.
    QImage layer(widget.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    QPainter layerPainter(&layer);
    paint(layerPainter);
    layerPainter.end();
    painter.save();
    painter.setOpacity(opacity);
    painter.drawImage(QPointF(0, 0), layer);
    painter.restore();
}

} // namespace widgets
