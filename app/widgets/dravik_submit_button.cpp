#include "app/widgets/dravik_submit_button.h"

#include "app/widgets/painted_shadow.h"

#include <QPainter>

namespace widgets {
namespace {

constexpr int kFaceHeight = 35;
constexpr int kRadius = 4;
constexpr ShadowLook kShadow{4, 1, 30};
// The face takes the whole width, in line with the fields above it: the shadow shows below it.
constexpr int kShadowBelow = kShadow.room().bottom();

} // namespace

DravikSubmitButton::DravikSubmitButton(const QString& label, const QColor& color, const QColor& disabledColor,
                                       QWidget* parent)
    : QPushButton(label, parent) {
    setMaximumWidth(600);
    setFixedHeight(kFaceHeight + kShadowBelow);
    setCursor(Qt::PointingHandCursor);
    // The margin keeps the face, and what takes a click, above the shadow.
    setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: black; border: none; border-radius: %2px;"
                       " margin-bottom: %3px; font-size: 15px; font-weight: 600; }"
                       "QPushButton:disabled { background: %4; }")
            .arg(color.name(), QString::number(kRadius), QString::number(kShadowBelow),
                 disabledColor.name()));
}

void DravikSubmitButton::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        // Cast downwards: nothing of it shows in the face's top corners.
        painter.setClipRect(rect().adjusted(0, kRadius, 0, 0));
        paintShadow(painter, rect().adjusted(0, 0, 0, -kShadowBelow), kRadius, kShadow);
    }
    QPushButton::paintEvent(event);
}

} // namespace widgets
