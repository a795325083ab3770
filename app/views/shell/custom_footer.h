#pragma once

#include <QFrame>

class QLabel;

namespace shell {

// The home page's status bar: operator, unit, network state, version and a clock that is
// redrawn every second (the network state shows at the next redraw).
class CustomFooter final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomFooter)

public:
    static constexpr const char* kVersionText = "Versão: 2.0";

    explicit CustomFooter(QWidget* parent = nullptr);

    // Records the network state; it shows at the next tick.
    void setConnected(bool connected) { m_isConnectedToWifi = connected; }
    // The texts as drawn, separators included, for tests and accessibility.
    QString text() const;

private:
    void redraw();

    bool m_isConnectedToWifi = true;
    QLabel* m_operator;
    QLabel* m_unit;
    QLabel* m_networkIcon;
    QLabel* m_network;
    QLabel* m_clock;
};

} // namespace shell
