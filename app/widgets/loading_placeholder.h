#pragma once

#include <QWidget>

namespace widgets {

// What stands where content is still loading: a rounded box in a light grey over which a
// lighter band sweeps from left to right, once every 1.5 s, driven by the scheduler.
class LoadingPlaceholder final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoadingPlaceholder)

public:
    // Starts at a fixed `size`, which the owner may change like any fixed size.
    LoadingPlaceholder(QSize size, int radius, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_radius;
    int m_step = 0; // position of the band, in frames of one sweep
};

} // namespace widgets
