/*
 * Compares what an overlay's window shows on screen with a fresh grab of the overlay, after
 * flushing posted events and running pending ones. repaintFaults is shownWindow followed by
 * pixelsShownOtherwise.
 */
#include "support/repaint_faults.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace testsupport {
namespace {

constexpr int kCornerBorder = 12;
constexpr QSize kSpot(2, 2);

// The widget's rectangle in its top-level window's coordinates, so two widgets of one window can
// be intersected.
QRect windowRect(const QWidget& widget) {
    return QRect(widget.mapTo(widget.window(), QPoint(0, 0)), widget.size());
}

void paintWhatWaits() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

bool repaintTwoSpotsOver(QWidget& repainted, const QWidget& target) {
    const QRect overlap = windowRect(repainted).intersected(windowRect(target));
    if (overlap.isEmpty())
        return false;
    paintWhatWaits(); // the spots alone are repainted
    const QRect local = overlap.translated(-windowRect(repainted).topLeft());
    QRegion spots(QRect(local.topLeft(), kSpot));
    // bottomRight() is inclusive, so adding (1,1) puts the 2x2 spot flush in the overlap's far
    // corner: an overlap ending at (99,49) gives a spot from (98,48) to (99,49).
    spots += QRect(local.bottomRight() - QPoint(kSpot.width(), kSpot.height()) + QPoint(1, 1), kSpot);
    repainted.update(spots);
    return true;
}

int repaintFaults(QWidget& overlay) {
    paintWhatWaits();
    return pixelsShownOtherwise(shownWindow(overlay), overlay);
}

QImage shownWindow(const QWidget& overlay) {
    const QWidget& window = *overlay.window();
    return window.windowHandle()->screen()->grabWindow(window.winId()).toImage();
}

int pixelsShownOtherwise(const QImage& window, QWidget& overlay) {
    const QImage shown = window.copy(windowRect(overlay));
    const QImage fresh = overlay.grab().toImage().convertToFormat(shown.format());
    int faults = 0;
    // Each differing pixel counts once. An overlay no wider or taller than 24 pixels is compared
    // nowhere and yields 0.
    for (int y = kCornerBorder; y < shown.height() - kCornerBorder; ++y)
        for (int x = kCornerBorder; x < shown.width() - kCornerBorder; ++x)
            faults += shown.pixel(x, y) != fresh.pixel(x, y);
    return faults;
}

} // namespace testsupport
