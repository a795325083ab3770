/*
 * Draws the wordmark into a pixmap at twice its logical size and shows it in a centred label. The
 * pixmap holds a filled rounded square with a ring inside it and the name to its right. The Blue
 * variant paints the square and the text in the primary colour with a white ring; White swaps
 * those two colours.
 */
#include "app/widgets/app_logo.h"

#include "app/widgets/theme.h"

#include <QPainter>

namespace widgets {

AppLogo::AppLogo(Variant variant, int height, QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("appLogo"));
    setPixmap(wordmark(variant, height));
    setAlignment(Qt::AlignCenter);
}

QPixmap AppLogo::wordmark(Variant variant, int height) {
    const QColor ink = variant == Variant::Blue ? Theme::primary() : QColor(Qt::white);
    QFont font;
    // The text is 60 % of the height in pixels; a height of 40 gives 24 px.
    font.setPixelSize(height * 6 / 10);
    font.setWeight(QFont::DemiBold);
    const QString name = QStringLiteral("Quorvel");
    const int textWidth = QFontMetrics(font).horizontalAdvance(name);
    const int ratio = 2;
    // The width is the square (height) plus an 8 px gap plus the text, doubled. For example,
    // height 40 with text 80 wide gives 256 × 80 device pixels.
    QPixmap pixmap((height + 8 + textWidth) * ratio, height * ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Scaling lets the drawing use logical coordinates. setDevicePixelRatio(2) below then makes
    // the pixmap display at its logical size.
    painter.scale(ratio, ratio);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    // The square is inset 2 px on each side, with a corner radius of a quarter of the height.
    painter.drawRoundedRect(QRectF(2, 2, height - 4, height - 4), height / 4.0, height / 4.0);
    painter.setPen(QPen(variant == Variant::Blue ? QColor(Qt::white) : Theme::primary(), height / 10.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(height / 2.0, height / 2.0), height / 4.5, height / 4.5);
    painter.setPen(ink);
    painter.setFont(font);
    painter.drawText(QRectF(height + 8, 0, textWidth, height), Qt::AlignVCenter | Qt::AlignLeft, name);
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace widgets
