#pragma once

#include <QtGlobal>

#include <functional>

class QPainter;
class QWidget;

namespace widgets {

// Paints what `paint` draws on `widget` at `opacity`, as one layer: its parts fade together,
// none showing through another. A widget fades itself this way rather than through an opacity
// effect: a widget with a graphics effect draws itself over the dialogs that cover it when they
// repaint.
void paintFaded(QPainter& painter, const QWidget& widget, qreal opacity,
                const std::function<void(QPainter&)>& paint);

} // namespace widgets
