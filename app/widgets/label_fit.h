#pragma once

#include <QFontMetrics>
#include <QString>

#include <functional>

class QWidget;

namespace widgets {

// Texts that must show whole in a room that varies (a card 10 % of the window wide, a caption
// beside an amount, the amount typed) shrink rather than lose letters at the edge.

// Sets the widget's font (a label's, a field's) to the largest pixel size from `largest` down to
// `smallest` at which `fits` holds for it; `smallest` when none does.
void shrinkFontToFit(QWidget* widget, int largest, int smallest,
                     const std::function<bool(const QFontMetrics&)>& fits);

// Whether `text`, wrapped at its blanks, fits `width` × `height` with every word whole.
bool wrapsWithin(const QFontMetrics& metrics, const QString& text, int width, int height);

} // namespace widgets
