#pragma once

#include <QFrame>

class QPushButton;
class QVBoxLayout;

namespace widgets {

// The white rounded card every in-window dialog is drawn on.
class DialogCard : public QFrame {
    Q_OBJECT

public:
    explicit DialogCard(QWidget* parent = nullptr);

protected:
    QVBoxLayout* cardLayout() const { return m_layout; }
    // The widest a text inside the card's margins can be, the card at its maximum width.
    int widestText() const;
    // A flat button with bold text in the primary colour, as dialogs' text actions are drawn.
    static QPushButton* textButton(const QString& label, const QString& objectName);

private:
    QVBoxLayout* m_layout;
};

} // namespace widgets
