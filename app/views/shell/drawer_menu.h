#pragma once

#include "app/widgets/vector_icon.h"

#include <QFrame>

#include <optional>

class QVBoxLayout;

namespace shell {

class DrawerEntry;

// The home page's side menu. It is built for one state of the page (the body shown and
// whether the network was up when the page was drawn) and reports what the operator chose.
class DrawerMenu final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DrawerMenu)

public:
    DrawerMenu(int selectedIndex, bool online, QWidget* parent = nullptr);

signals:
    void bodyChosen(int index);
    void changePasswordChosen();
    void logoutChosen();

private:
    DrawerEntry* addEntry(QVBoxLayout* layout, const QString& name, const QString& text,
                          std::optional<widgets::IconName> icon, bool enabled, bool highlighted,
                          bool indented);
    QWidget* addGroup(QVBoxLayout* layout, const QString& name, const QString& title,
                      std::optional<widgets::IconName> icon, bool dimmed);
    void addBodyEntry(QVBoxLayout* layout, const QString& name, const QString& text,
                      std::optional<widgets::IconName> icon, int index, bool needsNetwork, bool indented);

    int m_selectedIndex;
    bool m_online;
};

} // namespace shell
