#pragma once

#include <QFrame>

class QVBoxLayout;

namespace widgets {

// The white rounded card every in-window dialog is drawn on.
class DialogCard : public QFrame {
    Q_OBJECT

public:
    explicit DialogCard(QWidget* parent = nullptr);

protected:
    QVBoxLayout* cardLayout() const { return m_layout; }

private:
    QVBoxLayout* m_layout;
};

} // namespace widgets
