/*
 * Fits text by font size: shrinkFontToFit steps pixel sizes down through a caller's test, and
 * wrapsWithin is such a test for wrapped text.
 */
#include "app/widgets/label_fit.h"

#include <QWidget>

#include <algorithm>

namespace widgets {

void shrinkFontToFit(QWidget* widget, int largest, int smallest,
                     const std::function<bool(const QFontMetrics&)>& fits) {
    QFont font = widget->font();
    int size = largest;
    // smallest itself is never tested; the loop just ends there.
    for (; size > smallest; --size) {
        font.setPixelSize(size);
        if (fits(QFontMetrics(font)))
            break;
    }
    font.setPixelSize(size);
    // Sets the font only when it changed, sparing a font change and relayout.
    if (font != widget->font())
        widget->setFont(font);
}

bool wrapsWithin(const QFontMetrics& metrics, const QString& text, int width, int height) {
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return std::all_of(words.begin(), words.end(),
                       [&](const QString& word) { return metrics.horizontalAdvance(word) <= width; }) &&
           metrics.boundingRect(QRect(0, 0, width, 100'000), Qt::TextWordWrap, text).height() <= height;
}

} // namespace widgets
