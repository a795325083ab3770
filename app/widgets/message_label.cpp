#include "app/widgets/message_label.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace widgets {

MessageLabel::MessageLabel(const QString& text, int widest, QWidget* parent)
    : QLabel(text, parent), m_widest(widest) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

QSize MessageLabel::minimumSizeHint() const {
    const int whole = wholeLinesWidth();
    const int width = whole <= m_widest ? whole : evenLinesWidth();
    return {width, QLabel::minimumSizeHint().height()};
}

int MessageLabel::wholeLinesWidth() const {
    // From the measured width up, as the label's own wrapping may ask a pixel or two more.
    const QFontMetricsF metrics(font());
    qreal longest = 0;
    for (const QString& line : text().split(QLatin1Char('\n')))
        longest = std::max(longest, metrics.horizontalAdvance(line));
    const QMargins margins = contentsMargins();
    int width = static_cast<int>(std::ceil(longest)) + margins.left() + margins.right() + 2 * margin();
    const int unwrappedHeight = heightForWidth(QWIDGETSIZE_MAX);
    while (width < m_widest && heightForWidth(width) > unwrappedHeight)
        ++width;
    return width;
}

// The narrowest width that still holds the text in as many lines as the widest does: the lines
// come out of even length instead of a full one and a last word alone.
int MessageLabel::evenLinesWidth() const {
    const int height = heightForWidth(m_widest);
    int fits = m_widest;
    int tooNarrow = 0;
    while (fits - tooNarrow > 1) {
        const int middle = (fits + tooNarrow) / 2;
        (heightForWidth(middle) <= height ? fits : tooNarrow) = middle;
    }
    return fits;
}

} // namespace widgets
