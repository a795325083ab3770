#pragma once

#include <QMargins>
#include <QtGlobal>

class QPainter;
class QRectF;

namespace widgets {

// The shadow under a raised face, painted by the widget that shows the face, within its own
// rect, rather than by a drop-shadow effect: a widget with a graphics effect draws itself over
// the dialogs that cover it when they repaint.
struct ShadowLook {
    int spread; // rings around the face
    int drop;   // how much lower than the face the shadow falls
    int alpha;  // of the ring nearest the face; each ring further out is fainter
    // The room the shadow takes around the face.
    constexpr QMargins room() const { return {spread, spread - drop, spread, spread + drop}; }
};

// Paints the shadow of `face`, whose corners are rounded by `radius`; the face is painted over
// it afterwards.
void paintShadow(QPainter& painter, const QRectF& face, qreal radius, const ShadowLook& look);

// Paints a white card with corners rounded by `radius`, raised by its shadow: the card and
// its shadow together fill `bounds`.
void paintRaisedCard(QPainter& painter, const QRectF& bounds, qreal radius, const ShadowLook& look);

} // namespace widgets
