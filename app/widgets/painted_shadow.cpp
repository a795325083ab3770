/*
 * Fakes a soft shadow with stacked rounded rectangles that grow outwards and fade; a card then
 * gets its white face painted over the shadow.
 */
#include "app/widgets/painted_shadow.h"

#include <QPainter>

namespace widgets {

void paintShadow(QPainter& painter, const QRectF& face, qreal radius, const ShadowLook& look) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Outermost ring first; alpha 60 with spread 3 gives rings of alpha 20, 30 and 60, darkest
    // nearest the face.
    for (int ring = look.spread; ring > 0; --ring) {
        painter.setBrush(QColor(0, 0, 0, look.alpha / ring));
        painter.drawRoundedRect(face.adjusted(-ring, -ring + look.drop, ring, ring + look.drop),
                                radius + ring, radius + ring);
    }
    painter.restore();
}

void paintRaisedCard(QPainter& painter, const QRectF& bounds, qreal radius, const ShadowLook& look) {
    // room() is the margin the largest ring and the drop need, so the shadow stays inside bounds.
    const QRectF face = bounds.marginsRemoved(look.room());
    paintShadow(painter, face, radius, look);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(face, radius, radius);
    painter.restore();
}

} // namespace widgets
