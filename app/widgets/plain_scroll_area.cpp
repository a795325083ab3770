/*
 * Configures a new QScrollArea to resize its content to its width, draw no frame, never scroll
 * sideways and keep its viewport and content transparent.
 */
#include "app/widgets/plain_scroll_area.h"

#include <QScrollArea>

namespace widgets {

QScrollArea* plainScrollArea(const QString& objectName) {
    auto* area = new QScrollArea;
    area->setObjectName(objectName);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    return area;
}

} // namespace widgets
