/*
 * Replaces QLabel's painting with a single line that is cut to the current contents width.
 * shownText() decides what fits, and paintEvent() draws it. minimumSizeHint() lets layouts shrink
 * the label to the width of the ellipsis, while QLabel's own size hint still asks for the whole
 * text.
 */
#include "app/widgets/elided_label.h"

#include <QPainter>

namespace widgets {
namespace {

const QString kEllipsis = QStringLiteral("…");

} // namespace

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

QString ElidedLabel::shownText() const {
    const QFontMetrics metrics = fontMetrics();
    // The width available is measured inside the contents margins.
    const int room = contentsRect().width();
    // elidedText() can cut a text that horizontalAdvance() says fits: cut only what does not.
    if (metrics.horizontalAdvance(text()) <= room)
        return text();
    return metrics.elidedText(text(), Qt::ElideRight, room);
}

// The width is the ellipsis plus the left and right margins. The height stays QLabel's own.
QSize ElidedLabel::minimumSizeHint() const {
    const QMargins margins = contentsMargins();
    return QSize(fontMetrics().horizontalAdvance(kEllipsis) + margins.left() + margins.right(),
                 QLabel::minimumSizeHint().height());
}

// QLabel's painting is skipped entirely. The text is drawn in the foreground role's colour with
// the label's own alignment.
void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(contentsRect(), static_cast<int>(alignment()), shownText());
}

} // namespace widgets
