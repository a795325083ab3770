#include "app/widgets/avatar.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace widgets {

Avatar::Avatar(int size, QWidget* parent) : QWidget(parent) {
    setFixedSize(size, size);
}

QPixmap Avatar::defaultPicture(int size) {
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
    painter.drawEllipse(QPointF(side / 2, side * 0.98), side * 0.36, side * 0.32);
    painter.end();
    pictures.insert(size, picture);
    return picture;
}

void Avatar::paintEvent(QPaintEvent*) {
    QPainter(this).drawPixmap(0, 0, defaultPicture(width()));
}

} // namespace widgets
