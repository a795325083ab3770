/*
 * Emits tapped only when a left press is followed by a left release inside the frame. The press
 * sets the flag, and the release checks it and the position, then clears it.
 */
#include "app/widgets/tap_area.h"

#include <QMouseEvent>

namespace widgets {

TapArea::TapArea(const QString& objectName, QWidget* parent) : QFrame(parent) {
    setObjectName(objectName);
    setCursor(Qt::PointingHandCursor);
}

void TapArea::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void TapArea::mouseReleaseEvent(QMouseEvent* event) {
    const bool tap = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->pos());
    m_pressed = false;
    event->accept();
    if (tap)
        emit tapped();
}

} // namespace widgets
