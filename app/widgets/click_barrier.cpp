/*
 * A translucent black layer that accepts every mouse press and calls its callback, so the press
 * does not reach the widgets beneath it.
 */
#include "app/widgets/click_barrier.h"

#include <QMouseEvent>

namespace widgets {

ClickBarrier::ClickBarrier(const QString& name, QWidget* parent, std::function<void()> clicked)
    : QWidget(parent), m_clicked(std::move(clicked)) {
    setObjectName(name);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#%1 { background-color: rgba(0, 0, 0, 138); }").arg(name));
}

void ClickBarrier::mousePressEvent(QMouseEvent* event) {
    event->accept();
    m_clicked();
}

} // namespace widgets
