#pragma once

#include <QColor>
#include <QPushButton>

namespace widgets {

// The full-width raised button of the sign-in and password screens: filled with its colour
// while enabled and with the disabled colour while not; black text. Its shadow falls in a band
// under its face, where a click does nothing.
class DravikSubmitButton final : public QPushButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DravikSubmitButton)

public:
    DravikSubmitButton(const QString& label, const QColor& color, const QColor& disabledColor,
                       QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace widgets
