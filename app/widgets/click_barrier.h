#pragma once

#include <QWidget>

#include <functional>

namespace widgets {

// Dims what lies beneath an overlay (a dialog, the drawer) and reports clicks beside it.
class ClickBarrier final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ClickBarrier)

public:
    ClickBarrier(const QString& name, QWidget* parent, std::function<void()> clicked);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_clicked;
};

} // namespace widgets
