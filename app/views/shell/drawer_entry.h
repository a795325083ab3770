#pragma once

#include <QPushButton>

namespace shell {

// An entry of the drawer menu, a button the menu's style sheet draws; a dimmed one shows
// entirely at half opacity, its hover and highlight included.
class DrawerEntry final : public QPushButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DrawerEntry)

public:
    explicit DrawerEntry(const QString& text, QWidget* parent = nullptr);

    void setDimmed(bool dimmed);
    bool dimmed() const { return m_dimmed; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_dimmed = false;
};

} // namespace shell
