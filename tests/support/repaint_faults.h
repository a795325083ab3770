#pragma once

class QImage;
class QWidget;

namespace testsupport {

// Once the paints waiting on the event loop are done, has `repainted` repaint two small spots at
// opposite corners of where it overlaps `target`, as a blinking caret and a hovered button ask
// in one go; returns whether they overlap at all.
bool repaintTwoSpotsOver(QWidget& repainted, const QWidget& target);

// Pixels of `overlay` (a dialog, a drawer) where its window shows something else than the
// overlay drawn afresh, once the paints waiting on the event loop are done: what the widgets beneath it,
// or its own, drew wrong. A border as wide as a dialog's rounded corners, which show what is
// beneath them, is left out.
int repaintFaults(QWidget& overlay);

// What `overlay`'s window shows now, as its screen has it, whatever waits on the event loop.
QImage shownWindow(const QWidget& overlay);
// Pixels of `overlay` where `shown` (an image of its window) holds something else than the
// overlay drawn afresh, the border of its rounded corners left out.
int pixelsShownOtherwise(const QImage& shown, QWidget& overlay);

} // namespace testsupport
