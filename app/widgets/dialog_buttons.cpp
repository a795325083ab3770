/*
 * Factory functions that create unparented, styled buttons and labels for dialogs to place in
 * their layouts. Filled buttons take their width from the label. Outlined buttons share one font
 * with outlinedButtonSize(), so a caller can measure a button's size before creating it.
 */
#include "app/widgets/dialog_buttons.h"

#include "app/widgets/plain_text.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace widgets {
namespace {

// Bold QPushButton application font. Both the outlined button and its size measurement use it, so
// the width that is measured matches the text that is drawn.
QFont outlinedFont() {
    QFont font = QApplication::font("QPushButton");
    font.setBold(true);
    return font;
}

} // namespace

QPushButton* filledButton(const QString& label, const QString& objectName, const QColor& fill) {
    auto* button = new QPushButton(label);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    // The 32 extra pixels cover the 16px side padding set in the style sheet below, so the bold
    // label is never clipped. The height is at least 38.
    button->setMinimumSize(QFontMetrics(font).horizontalAdvance(label) + 32, 38);
    // A button that cannot be pressed yet shows it, washed out, so it is not taken for a live one.
    const QColor washed =
        QColor::fromRgbF(0.4 * fill.redF() + 0.6, 0.4 * fill.greenF() + 0.6, 0.4 * fill.blueF() + 0.6);
    // The disabled colour mixes the fill 40% with white. For example, a fill of pure red (1, 0, 0)
    // becomes (1, 0.6, 0.6). The pressed state is the fill darkened to 120.
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                         " border-radius: 4px; padding: 0 16px; }"
                                         "QPushButton:pressed { background: %2; }"
                                         "QPushButton:disabled { background: %3; }")
                              .arg(fill.name(), fill.darker(120).name(), washed.name()));
    return button;
}

QPushButton* outlinedButton(const QString& label, const QString& objectName, const QColor& ink, QSize size) {
    auto* button = new QPushButton(label);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(outlinedFont());
    // The size comes from outlinedButtonSize(), so callers who reserve room with that function get
    // the same width.
    button->setFixedSize(outlinedButtonSize(label, size));
    button->setStyleSheet(QStringLiteral("QPushButton { background: white; color: %1; border: 1px solid %1;"
                                         " border-radius: 4px; }"
                                         "QPushButton:pressed { background: #EEF1F4; }")
                              .arg(ink.name()));
    return button;
}

// For example, a label 80px wide that is asked to be (0, 32) gives (104, 32). A requested width of
// 0 means "as wide as the label".
QSize outlinedButtonSize(const QString& label, QSize size) {
    // Never narrower than its label: a cut label is worse than a wider button.
    return {std::max(size.width(), QFontMetrics(outlinedFont()).horizontalAdvance(label) + 24),
            size.height()};
}

QLabel* dialogTitle(const QString& text, int pixelSize) {
    auto* title = plainLabel(text);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: 600;").arg(pixelSize));
    return title;
}

} // namespace widgets
