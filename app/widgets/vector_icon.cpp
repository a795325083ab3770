/*
 * Draws each IconName as stroked line art on a transparent pixmap and wraps the pixmap in a QIcon.
 * vectorIcon makes the pixmap twice the requested size, scales the painter so the 24 × 24 grid
 * fills it, and sets a round-capped pen 2 grid units wide in the given colour. It then lets draw
 * pick the shapes for the name; drawWifi, drawDollar and drawPerson hold shapes that more than one
 * case or a longer figure uses. The pen width is in grid units, so strokes grow and shrink with
 * the icon. The pixmap is then marked with a device pixel ratio of 2.
 */
#include "app/widgets/vector_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace widgets {
namespace {

// Every icon is drawn on a 24 × 24 grid.
void drawWifi(QPainter& p) {
    // Qt angles are in sixteenths of a degree. Each arc starts at 45° and sweeps 90°
    // counter-clockwise, giving the top quarter of a circle centred at (12, 16). The dot sits
    // below that centre.
    p.drawArc(QRectF(2, 6, 20, 20), 45 * 16, 90 * 16);
    p.drawArc(QRectF(6, 10, 12, 12), 45 * 16, 90 * 16);
    p.drawEllipse(QPointF(12, 18.5), 1.2, 1.2);
}

void drawDollar(QPainter& p) {
    // The S of the dollar sign is three joined curves, from its upper right end down to its lower
    // left end. The vertical bar through it is drawn afterwards.
    QPainterPath s;
    s.moveTo(16.5, 8);
    s.cubicTo(15.5, 5.5, 7.5, 5, 7.5, 9);
    s.cubicTo(7.5, 13, 16.5, 11, 16.5, 15.5);
    s.cubicTo(16.5, 19.5, 8.5, 19, 7.5, 16.5);
    p.drawPath(s);
    p.drawLine(QPointF(12, 3), QPointF(12, 21));
}

// Draws a head and shoulders centred on x. The scale narrows both, but the shoulders keep their
// full height and the head stays at y = 8. At 0.85 each figure is 14 × 0.85 = 11.9 units wide, so
// People's figures centred at 8 and 16 overlap by about four units.
void drawPerson(QPainter& p, qreal x, qreal scale) {
    p.drawEllipse(QPointF(x, 8), 3.5 * scale, 3.5 * scale);
    // Only the upper half of an ellipse spanning y 13 to 27 is drawn, so the shoulders run from 13
    // down to its centre line at 20.
    p.drawArc(QRectF(x - 7 * scale, 13, 14 * scale, 14), 0, 180 * 16);
}

// A name with no case here draws nothing and leaves the pixmap transparent.
void draw(QPainter& p, IconName name) {
    switch (name) {
    case IconName::Menu:
        for (int y : {6, 12, 18})
            p.drawLine(QPointF(4, y), QPointF(20, y));
        break;
    case IconName::Close:
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    case IconName::Minimize:
        p.drawLine(QPointF(6, 17), QPointF(18, 17));
        break;
    case IconName::Logout:
        // The open bracket is the door, and the line with the arrowhead leaves it to the right.
        p.drawPolyline(QPolygonF({QPointF(11, 4), QPointF(4, 4), QPointF(4, 20), QPointF(11, 20)}));
        p.drawLine(QPointF(9, 12), QPointF(20, 12));
        p.drawPolyline(QPolygonF({QPointF(16, 8), QPointF(20, 12), QPointF(16, 16)}));
        break;
    case IconName::Wifi:
        drawWifi(p);
        break;
    case IconName::WifiOff:
        drawWifi(p);
        // The slash runs from the top left to the bottom right, across every part of the wifi
        // shape.
        p.drawLine(QPointF(4, 3), QPointF(20, 21));
        break;
    case IconName::Add:
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
        break;
    case IconName::Cart:
        p.drawPolyline(QPolygonF(
            {QPointF(2, 4), QPointF(5, 4), QPointF(8, 15), QPointF(19, 15), QPointF(21, 7), QPointF(6, 7)}));
        p.drawEllipse(QPointF(9, 19), 1.5, 1.5);
        p.drawEllipse(QPointF(18, 19), 1.5, 1.5);
        break;
    case IconName::People:
        drawPerson(p, 8, 0.85);
        drawPerson(p, 16, 0.85);
        break;
    case IconName::Money:
        p.drawRoundedRect(QRectF(2, 6, 20, 12), 2, 2);
        p.drawEllipse(QPointF(12, 12), 3, 3);
        break;
    case IconName::Storage:
        for (int y : {4, 10, 16})
            p.drawRect(QRectF(3, y, 18, 4.5));
        break;
    case IconName::Person:
        drawPerson(p, 12, 1.0);
        break;
    case IconName::ArrowBack:
        p.drawLine(QPointF(20, 12), QPointF(4, 12));
        p.drawPolyline(QPolygonF({QPointF(10, 6), QPointF(4, 12), QPointF(10, 18)}));
        break;
    case IconName::ChevronLeft:
        p.drawPolyline(QPolygonF({QPointF(15, 5), QPointF(8, 12), QPointF(15, 19)}));
        break;
    case IconName::ChevronRight:
        p.drawPolyline(QPolygonF({QPointF(9, 5), QPointF(16, 12), QPointF(9, 19)}));
        break;
    case IconName::Search:
        p.drawEllipse(QPointF(10, 10), 6, 6);
        p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
        break;
    case IconName::Mail:
        p.drawRoundedRect(QRectF(3, 6, 18, 13), 1.5, 1.5);
        p.drawPolyline(QPolygonF({QPointF(3, 7), QPointF(12, 13.5), QPointF(21, 7)}));
        break;
    case IconName::Calendar:
        p.drawRoundedRect(QRectF(3, 5, 18, 16), 2, 2);
        p.drawLine(QPointF(3, 10), QPointF(21, 10));
        p.drawLine(QPointF(8, 3), QPointF(8, 7));
        p.drawLine(QPointF(16, 3), QPointF(16, 7));
        break;
    case IconName::Clock:
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawPolyline(QPolygonF({QPointF(12, 7), QPointF(12, 12), QPointF(15.5, 14)}));
        break;
    case IconName::Edit:
        p.drawPolygon(
            QPolygonF({QPointF(4, 20), QPointF(5, 15), QPointF(16, 4), QPointF(20, 8), QPointF(9, 19)}));
        // This line runs parallel to the polygon's upper end edge from (16, 4) to (20, 8) and
        // marks off a band at that end.
        p.drawLine(QPointF(14, 6), QPointF(18, 10));
        break;
    case IconName::Coin:
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawEllipse(QPointF(12, 12), 5, 5);
        break;
    case IconName::Lock:
        p.drawRoundedRect(QRectF(5, 10, 14, 11), 2, 2);
        // The shackle is the top half of an ellipse centred at (12, 9). Its ends stop at y = 9,
        // one unit above the body, and the 2-unit pen closes that gap.
        p.drawArc(QRectF(8, 3, 8, 12), 0, 180 * 16);
        break;
    case IconName::Remove:
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
        break;
    case IconName::AttachMoney:
        drawDollar(p);
        break;
    case IconName::Delete:
        p.drawLine(QPointF(4, 6), QPointF(20, 6));
        p.drawLine(QPointF(10, 3.5), QPointF(14, 3.5));
        p.drawPolyline(QPolygonF({QPointF(6, 6), QPointF(7.5, 21), QPointF(16.5, 21), QPointF(18, 6)}));
        p.drawLine(QPointF(10, 10), QPointF(10, 17));
        p.drawLine(QPointF(14, 10), QPointF(14, 17));
        break;
    case IconName::Error:
        p.drawEllipse(QPointF(12, 12), 10, 10);
        p.drawLine(QPointF(12, 7), QPointF(12, 13.5));
        p.drawEllipse(QPointF(12, 17), 0.6, 0.6);
        break;
    case IconName::Help:
        p.drawEllipse(QPointF(12, 12), 10, 10);
        // A negative span sweeps clockwise. The hook starts at the left of a circle of radius 3.5
        // centred at (12, 9.5), goes over the top and round the right, and ends at the bottom,
        // (12, 13), where the stem starts.
        p.drawArc(QRectF(8.5, 6, 7, 7), 180 * 16, -270 * 16);
        p.drawLine(QPointF(12, 13), QPointF(12, 14.5));
        p.drawEllipse(QPointF(12, 17.5), 0.6, 0.6);
        break;
    case IconName::Computer:
        p.drawRoundedRect(QRectF(3, 4, 18, 12), 1.5, 1.5);
        p.drawLine(QPointF(12, 16), QPointF(12, 20));
        p.drawLine(QPointF(7, 20), QPointF(17, 20));
        break;
    case IconName::History:
        // The span starts at −60° and covers 300° counter-clockwise. It ends at 240°, so the 60°
        // gap is centred at the bottom. The V at the left edge is the arrowhead on the circle's
        // leftmost point.
        p.drawArc(QRectF(4, 3, 18, 18), -60 * 16, 300 * 16);
        p.drawPolyline(QPolygonF({QPointF(2, 9), QPointF(4.6, 12.5), QPointF(7.5, 9.5)}));
        p.drawPolyline(QPolygonF({QPointF(13, 7.5), QPointF(13, 12), QPointF(16, 14)}));
        break;
    case IconName::Check:
        p.drawPolyline(QPolygonF({QPointF(4.5, 12.5), QPointF(9.5, 17.5), QPointF(19.5, 6.5)}));
        break;
    case IconName::Badge:
        p.drawRoundedRect(QRectF(2, 5, 20, 14), 2, 2);
        p.drawEllipse(QPointF(8, 11), 2.2, 2.2);
        p.drawArc(QRectF(4.5, 14, 7, 6), 0, 180 * 16);
        p.drawLine(QPointF(14, 10), QPointF(19, 10));
        p.drawLine(QPointF(14, 14), QPointF(18, 14));
        break;
    case IconName::Phone: {
        QPainterPath handset;
        handset.moveTo(6, 3);
        handset.lineTo(9.5, 3);
        handset.lineTo(10.5, 8);
        handset.lineTo(8.5, 9.5);
        handset.cubicTo(9.5, 12, 12, 14.5, 14.5, 15.5);
        handset.lineTo(16, 13.5);
        handset.lineTo(21, 14.5);
        handset.lineTo(21, 18);
        handset.cubicTo(21, 19.5, 20, 21, 18, 21);
        handset.cubicTo(10, 20.5, 3.5, 14, 3, 6);
        handset.cubicTo(3, 4, 4.5, 3, 6, 3);
        p.drawPath(handset);
        break;
    }
    case IconName::Reply: {
        p.drawPolyline(QPolygonF({QPointF(9, 5), QPointF(3, 11), QPointF(9, 17)}));
        // The reply tail starts at the arrow's point and curves right, then down to (21, 19).
        QPainterPath curve(QPointF(3, 11));
        curve.cubicTo(QPointF(12, 11), QPointF(20, 11), QPointF(21, 19));
        p.drawPath(curve);
        break;
    }
    }
}

} // namespace

QIcon vectorIcon(IconName name, const QColor& color, int size) {
    // Drawing at double size keeps detail once the ratio below halves the pixmap's logical size.
    QPixmap pixmap(size * 2, size * 2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // For size 24 the pixmap is 48 px and the factor is 2. Grid point (12, 12) lands at (24, 24),
    // and the 2-unit pen is 4 px wide, which is 2 px at the logical size.
    painter.scale(size * 2 / 24.0, size * 2 / 24.0);
    painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    draw(painter, name);
    // The painter is ended before the pixmap's ratio is changed and before the pixmap is handed to
    // QIcon.
    painter.end();
    // With ratio 2, Qt lays the pixmap out at `size` logical pixels; 48 px count as 24.
    pixmap.setDevicePixelRatio(2);
    return QIcon(pixmap);
}

} // namespace widgets
