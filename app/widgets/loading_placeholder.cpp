/*
 * Shows a shimmering placeholder. A scheduler tick every 50 ms moves m_step through 30 frames and
 * repaints. paintEvent turns the step into the position of a light band in a horizontal gradient.
 */
#include "app/widgets/loading_placeholder.h"

#include "core/runtime/scheduler.h"

#include <QLinearGradient>
#include <QPainter>

#include <utility>

namespace widgets {
namespace {

constexpr auto kFrame = std::chrono::milliseconds(50);
constexpr int kFramesPerSweep = 30;
const QColor kBase(0xE0, 0xE0, 0xE0);
const QColor kHighlight(0xF5, 0xF5, 0xF5);

} // namespace

LoadingPlaceholder::LoadingPlaceholder(QSize size, int radius, QWidget* parent)
    : QWidget(parent), m_radius(radius) {
    setFixedSize(size);
    // The step advances even while hidden; only the repaint is skipped.
    runtime::Scheduler::instance().every(kFrame, this, [this] {
        m_step = (m_step + 1) % kFramesPerSweep;
        if (isVisible())
            update();
    });
}

void LoadingPlaceholder::paintEvent(QPaintEvent*) {
    // The band starts left of the box and leaves it on the right.
    const qreal centre = -0.3 + 1.6 * m_step / kFramesPerSweep;
    QLinearGradient gradient(0, 0, width(), 0);
    gradient.setColorAt(0, kBase);
    gradient.setColorAt(1, kBase);
    const std::pair<qreal, QColor> band[] = {
        {centre - 0.2, kBase}, {centre, kHighlight}, {centre + 0.2, kBase}};
    for (const auto& [at, colour] : band)
        if (at > 0 && at < 1)
            gradient.setColorAt(at, colour);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(rect(), m_radius, m_radius);
}

} // namespace widgets
