#pragma once

#include "core/controllers/calendar_entry.h"

#include <QPixmap>
#include <QRectF>
#include <QStringList>

class QFont;
class QPainter;

namespace appointments {

// How the three calendar views draw one appointment: a white tile with a left border of
// width 5 in its status colour, the professional's picture (25 × 25 at most, scaled to cover)
// and the entry's text at size 12, cut with "…" when the tile is too narrow.
class CalendarTile final {
public:
    static constexpr int kBorderWidth = 5;
    static constexpr int kAvatarSize = 25;
    static constexpr int kTextPixelSize = 12;

    static void paint(QPainter& painter, const QRectF& area, const CalendarEntry& entry,
                      const QPixmap& avatar);

    // `text` broken at its words into lines `width` wide, at most `lines` of them: when it needs
    // more, the last one shown ends with "…" so that the tile does not look complete.
    static QStringList wrappedLines(const QFont& font, const QString& text, qreal width, int lines);

    CalendarTile() = delete;
};

} // namespace appointments
