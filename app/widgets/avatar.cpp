#include "app/widgets/avatar.h"

#include <QPainter>
#include <QPainterPath>

namespace widgets {

Avatar::Avatar(int size, QWidget* parent) : QWidget(parent) {
    setFixedSize(size, size);
}

void Avatar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(rect());
    QPainterPath circle;
    circle.addEllipse(area);
    painter.setClipPath(circle);
    painter.fillRect(area, QColor(0xC7, 0xCD, 0xD3));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    const qreal side = area.width();
    painter.drawEllipse(QPointF(side / 2, side * 0.38), side * 0.18, side * 0.18);
    painter.drawEllipse(QPointF(side / 2, side * 0.98), side * 0.36, side * 0.32);
}

} // namespace widgets
