#include "app/views/sales/search_tile.h"

#include "app/widgets/theme.h"
#include "app/widgets/vector_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace sales {

SearchTile::SearchTile(const QString& kind, bool compact, QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    const int iconSize = compact ? 24 : 36;
    auto* icon = new QLabel;
    icon->setPixmap(
        widgets::vectorIcon(widgets::IconName::Search, Qt::white, iconSize).pixmap(iconSize, iconSize));
    auto* words = new QLabel(QStringLiteral("Pesquisar\n") + kind);
    QFont font;
    font.setPixelSize(compact ? 13 : 18);
    font.setBold(true);
    words->setFont(font);
    QPalette palette = words->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    words->setPalette(palette);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(compact ? 4 : 10);
    row->addStretch();
    row->addWidget(icon);
    row->addWidget(words);
    row->addStretch();
}

void SearchTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(widgets::Theme::primary());
    painter.drawRoundedRect(QRectF(rect()).adjusted(0, 0, -1, -1), 10, 10);
}

void SearchTile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()))
        emit tapped();
}

} // namespace sales
