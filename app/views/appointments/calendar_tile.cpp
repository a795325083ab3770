#include "app/views/appointments/calendar_tile.h"

#include "app/views/appointments/status_look.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace appointments {
namespace {

constexpr qreal kGap = 3;
// Narrower than this beside the picture, the text goes under it when the tile is tall enough.
constexpr qreal kNarrowText = 60;
const QColor kOutline(0xE0, 0xE4, 0xE8);
const QColor kInk(0x21, 0x21, 0x21);

// A line as it shows: the blank it broke at left out, a blank it starts with kept.
QString withoutTrailingBlanks(QString line) {
    while (!line.isEmpty() && line.back().isSpace())
        line.chop(1);
    return line;
}

} // namespace

void CalendarTile::paint(QPainter& painter, const QRectF& area, const CalendarEntry& entry,
                         const QPixmap& avatar) {
    painter.save();
    painter.setClipRect(area);
    painter.setBrush(Qt::NoBrush);
    painter.fillRect(area, Qt::white);
    painter.setPen(kOutline);
    painter.drawRect(area.adjusted(0, 0, -0.5, -0.5));
    painter.fillRect(QRectF(area.left(), area.top(), kBorderWidth, area.height()),
                     StatusLook::of(entry.status).color);

    QFont font = painter.font();
    font.setPixelSize(kTextPixelSize);
    painter.setFont(font);
    painter.setPen(kInk);
    const QFontMetricsF metrics(font);
    // Only whole lines: a line cut in half reads worse than one left out.
    const auto wrapped = [&](const QRectF& room, const QString& text) {
        const int lines = std::max(1, static_cast<int>(std::floor(room.height() / metrics.lineSpacing())));
        painter.drawText(QRectF(room.left(), room.top(), room.width(), lines * metrics.lineSpacing()),
                         Qt::AlignLeft | Qt::AlignTop,
                         wrappedLines(font, text, room.width(), lines).join(QLatin1Char('\n')));
    };

    // The picture sits on the tile's first line; a low tile (a month bar) gets a smaller one.
    const qreal side = std::min<qreal>(kAvatarSize, area.height() - 2);
    const qreal left = area.left() + kBorderWidth + kGap;
    const QRectF picture(left, area.top() + std::min<qreal>(kGap, (area.height() - side) / 2), side, side);
    const QRectF beside(picture.right() + kGap, picture.top(), area.right() - picture.right() - 2 * kGap,
                        area.bottom() - picture.top() - kGap);
    const bool narrow = beside.width() < kNarrowText;
    const bool roomUnder = area.bottom() - picture.bottom() - kGap >= metrics.lineSpacing();
    if (narrow && !roomUnder) {
        // Too small for both: the text matters more than the picture.
        const QRectF line(left, picture.top(), area.right() - left - kGap, side);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(entry.text.trimmed(), Qt::ElideRight, line.width()));
        painter.restore();
        return;
    }
    painter.drawPixmap(picture, avatar, avatar.rect());
    if (narrow) {
        wrapped(QRectF(left, picture.bottom() + kGap, area.right() - left - kGap,
                       area.bottom() - picture.bottom() - 2 * kGap),
                entry.text.trimmed());
    } else if (beside.height() >= 2 * metrics.lineSpacing()) {
        wrapped(beside.adjusted(0, (side - metrics.height()) / 2, 0, 0), entry.text);
    } else {
        painter.drawText(QRectF(beside.left(), picture.top(), beside.width(), side),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(entry.text, Qt::ElideRight, beside.width()));
    }
    painter.restore();
}

QStringList CalendarTile::wrappedLines(const QFont& font, const QString& text, qreal width, int lines) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList shown;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (static_cast<int>(shown.size()) == lines - 1) {
            shown << QFontMetricsF(font).elidedText(withoutTrailingBlanks(text.mid(line.textStart())),
                                                    Qt::ElideRight, width);
            break;
        }
        shown << withoutTrailingBlanks(text.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    return shown;
}

} // namespace appointments
