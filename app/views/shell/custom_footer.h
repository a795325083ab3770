#pragma once

#include <QFrame>

class QLabel;

namespace widgets {
class ElidedLabel;
}

namespace shell {

// The home page's status bar: operator, unit, network state, version and a clock that is
// redrawn every second (the network state shows at the next redraw). When the bar is too narrow
// for everything, the operator and unit names are cut with "…" (their tool tips say them whole);
// the rest always shows whole.
class CustomFooter final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomFooter)

public:
    static constexpr const char* kVersionText = "Versão: 2.0";

    explicit CustomFooter(QWidget* parent = nullptr);

    // Records the network state; it shows at the next tick.
    void setConnected(bool connected) { m_isConnectedToWifi = connected; }
    // The footer's texts in full, separators included (a name cut on screen is whole here).
    QString text() const;

private:
    void redraw();

    bool m_isConnectedToWifi = true;
    widgets::ElidedLabel* m_operator;
    widgets::ElidedLabel* m_unit;
    QLabel* m_networkIcon;
    QLabel* m_network;
    QLabel* m_clock;
};

} // namespace shell
