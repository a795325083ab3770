#include "app/widgets/message_label.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace widgets {

MessageLabel::MessageLabel(const QString& text, int widest, QWidget* parent)
    : QLabel(text, parent), m_widest(widest) {
    setWordWrap(true);
}

QSize MessageLabel::minimumSizeHint() const {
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
    return {std::min(width, m_widest), QLabel::minimumSizeHint().height()};
}

} // namespace widgets
