/*
 * Paints a fixed-size status badge: a circle in the theme's success or danger colour with a white
 * check or cross stroked over it, every coordinate a fraction of the side so it scales with the
 * size.
 */
#include "app/widgets/status_icon.h"

#include "app/widgets/theme.h"

#include <QPainter>
#include <QPainterPath>

namespace widgets {

StatusIcon::StatusIcon(Kind kind, int size, QWidget* parent) : QWidget(parent), m_kind(kind) {
    setFixedSize(size, size);
}

void StatusIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Width alone sets the side; the constructor fixes width and height equal.
    const qreal side = width();
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_kind == Kind::Check ? Theme::success() : Theme::danger());
    painter.drawEllipse(QRectF(0, 0, side, side));

    // Stroke width is a tenth of the side: 5.6 px for the 56 px icon of a notice.
    QPen mark(Qt::white, side / 10.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(mark);
    painter.setBrush(Qt::NoBrush);
    if (m_kind == Kind::Check) {
        QPainterPath path;
        path.moveTo(side * 0.28, side * 0.52);
        path.lineTo(side * 0.44, side * 0.68);
        path.lineTo(side * 0.73, side * 0.36);
        painter.drawPath(path);
    } else {
        painter.drawLine(QPointF(side * 0.33, side * 0.33), QPointF(side * 0.67, side * 0.67));
        painter.drawLine(QPointF(side * 0.67, side * 0.33), QPointF(side * 0.33, side * 0.67));
    }
}

} // namespace widgets
