#pragma once

#include <QFrame>

namespace widgets {

// A frame that reports a tap (a left-button press and release inside it), with the pointing hand
// over it: a picker's row, a name cell, a tile. Buttons inside it take
// their own clicks.
class TapArea final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TapArea)

public:
    explicit TapArea(const QString& objectName, QWidget* parent = nullptr);

signals:
    void tapped();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
};

} // namespace widgets
