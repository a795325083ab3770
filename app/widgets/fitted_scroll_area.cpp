#include "app/widgets/fitted_scroll_area.h"

#include <QEvent>
#include <QScrollBar>
#include <QStyle>

namespace widgets {

FittedScrollArea::FittedScrollArea(QWidget* content, int maxHeight, QWidget* parent)
    : QScrollArea(parent), m_maxHeight(maxHeight) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setWidget(content);
    // The card it stands on shows through.
    viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
}

QSize FittedScrollArea::sizeHint() const {
    const QSize content = widget() ? widget()->sizeHint().expandedTo(widget()->minimumSize()) : QSize();
    // Room for the vertical bar is kept at all times, so the content never loses width to it.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return QSize(content.width() + bar + 2 * frameWidth(),
                 std::min(content.height(), m_maxHeight) + 2 * frameWidth());
}

QSize FittedScrollArea::minimumSizeHint() const {
    return QSize(sizeHint().width(), std::min(sizeHint().height(), 80));
}

bool FittedScrollArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

} // namespace widgets
