/*
 * Paints a drawer entry: an undimmed entry paints as a plain push button, and a dimmed one has the
 * same styled button drawn into a layer that paintFaded shows at reduced opacity.
 */
#include "app/views/shell/drawer_entry.h"

#include "app/widgets/painted_fade.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace shell {
namespace {

constexpr qreal kDimmedOpacity = 0.5;

} // namespace

DrawerEntry::DrawerEntry(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

void DrawerEntry::setDimmed(bool dimmed) {
    m_dimmed = dimmed;
    update();
}

void DrawerEntry::paintEvent(QPaintEvent* event) {
    if (!m_dimmed) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // The style draws the full control into `layer`, so hover and highlight also appear at 0.5
    // opacity.
    widgets::paintFaded(painter, *this, kDimmedOpacity, [this](QPainter& layer) {
        QStyleOptionButton option;
        initStyleOption(&option);
        style()->drawControl(QStyle::CE_PushButton, &option, &layer, this);
    });
}

} // namespace shell
