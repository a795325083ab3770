#pragma once

#include <QColor>
#include <QSize>
#include <QString>

class QLabel;
class QPushButton;

namespace widgets {

// The buttons and titles of the cashier and sale dialogs, drawn alike wherever they appear.

// A raised button filled with `fill`, white bold text.
QPushButton* filledButton(const QString& label, const QString& objectName, const QColor& fill);

// A white button with a 1-wide border and text in `ink`, of a fixed size.
QPushButton* outlinedButton(const QString& label, const QString& objectName, const QColor& ink, QSize size);
// The size outlinedButton() gives a button of `label` asked to be `size`.
QSize outlinedButtonSize(const QString& label, QSize size);

// A dialog's title: centred, bold, `pixelSize` high.
QLabel* dialogTitle(const QString& text, int pixelSize = 20);

} // namespace widgets
