#include "app/widgets/dravik_submit_button.h"

#include <QGraphicsDropShadowEffect>

namespace widgets {

DravikSubmitButton::DravikSubmitButton(const QString& label, const QColor& color, const QColor& disabledColor,
                                       QWidget* parent)
    : QPushButton(label, parent) {
    setMaximumWidth(600);
    setFixedHeight(35);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: black; border: none; border-radius: 4px;"
                       " font-size: 15px; font-weight: 600; }"
                       "QPushButton:disabled { background: %2; }")
            .arg(color.name(), disabledColor.name()));
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(6);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 80));
    setGraphicsEffect(shadow);
}

} // namespace widgets
