/*
 * Builds the drawer's entries once, top to bottom, for the body index and network state given at
 * construction. addEntry makes each DrawerEntry and sets the "highlighted" and "offline"
 * properties that the menu's style sheet selects on. addGroup adds a header entry and a hidden
 * child container that the header's clicks show and hide. addBodyEntry decides whether a body
 * entry is enabled and connects it to bodyChosen with its index only when it is.
 */
#include "app/views/shell/drawer_menu.h"

#include "app/views/shell/drawer_entry.h"
#include "app/widgets/theme.h"
#include "app/widgets/vector_icon.h"

#include <QVBoxLayout>
#include <QVariant>

namespace shell {

DrawerMenu::DrawerMenu(int selectedIndex, bool online, QWidget* parent)
    : QFrame(parent), m_selectedIndex(selectedIndex), m_online(online) {
    setObjectName(QStringLiteral("drawerMenu"));
    setAttribute(Qt::WA_StyledBackground);
    // The %1 receives the theme's primary color as a #rrggbb name and colors the highlighted
    // entry's text.
    setStyleSheet(QStringLiteral("#drawerMenu { background: white; }"
                                 "QPushButton { text-align: left; border: none; padding: 10px 16px;"
                                 " font-size: 15px; background: transparent; }"
                                 "QPushButton:hover { background: #EEF1F4; }"
                                 "QPushButton[highlighted=\"true\"] { background: #DCE6EA; color: %1;"
                                 " font-weight: 600; }"
                                 "QPushButton[offline=\"true\"] { color: grey; }")
                      .arg(widgets::Theme::primary().name()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 20, 0, 0);
    layout->setSpacing(0);

    using widgets::IconName;
    // An entry is highlighted when its index equals m_selectedIndex. Nova Venda needs no network,
    // so it is active offline as well.
    addBodyEntry(layout, QStringLiteral("drawerNovaVenda"), QStringLiteral("Nova Venda"), IconName::Add, 0,
                 false, false);
    addBodyEntry(layout, QStringLiteral("drawerVendas"), QStringLiteral("Vendas"), IconName::Cart, 1, true,
                 false);
    addBodyEntry(layout, QStringLiteral("drawerClientes"), QStringLiteral("Clientes"), IconName::People, 2,
                 true, false);

    // The Financeiro and Meu Perfil headers are dimmed offline but stay enabled, so they still
    // open their groups. Their network-bound children are then dimmed and unconnected.
    QWidget* finance = addGroup(layout, QStringLiteral("drawerFinanceiro"), QStringLiteral("Financeiro"),
                                IconName::Money, !online);
    // The cast holds because addGroup always gives its container a QVBoxLayout.
    auto* financeLayout = static_cast<QVBoxLayout*>(finance->layout());
    addBodyEntry(financeLayout, QStringLiteral("drawerLancamentos"), QStringLiteral("Lançamentos"),
                 std::nullopt, 4, true, true);
    addBodyEntry(financeLayout, QStringLiteral("drawerCaixas"), QStringLiteral("Caixas"), std::nullopt, 5,
                 true, true);

    QWidget* stock = addGroup(layout, QStringLiteral("drawerEstoque"), QStringLiteral("Estoque"),
                              IconName::Storage, false);
    // Produtos needs no network, so it stays active offline, and the Estoque header is never
    // dimmed.
    addBodyEntry(static_cast<QVBoxLayout*>(stock->layout()), QStringLiteral("drawerProdutos"),
                 QStringLiteral("Produtos"), std::nullopt, 7, false, true);

    QWidget* profile = addGroup(layout, QStringLiteral("drawerMeuPerfil"), QStringLiteral("Meu Perfil"),
                                IconName::Person, !online);
    // Alterar Senha is always enabled here. HomePage::changePassword shows nothing while offline.
    QPushButton* password =
        addEntry(static_cast<QVBoxLayout*>(profile->layout()), QStringLiteral("drawerAlterarSenha"),
                 QStringLiteral("Alterar Senha"), IconName::Lock, true, false, true);
    connect(password, &QPushButton::clicked, this, &DrawerMenu::changePasswordChosen);

    // Sair sits at top level, after all the groups, and is always enabled.
    QPushButton* logout = addEntry(layout, QStringLiteral("drawerSair"), QStringLiteral("Sair"),
                                   IconName::Logout, true, false, false);
    connect(logout, &QPushButton::clicked, this, &DrawerMenu::logoutChosen);
    // The trailing stretch packs the entries at the top when the drawer is taller than they are.
    layout->addStretch();
}

DrawerEntry* DrawerMenu::addEntry(QVBoxLayout* layout, const QString& name, const QString& text,
                                  std::optional<widgets::IconName> icon, bool enabled, bool highlighted,
                                  bool indented) {
    // The button has no parent until layout->addWidget reparents it to the layout's widget.
    auto* button = new DrawerEntry(text);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    if (icon)
        button->setIcon(widgets::vectorIcon(*icon, Qt::black));
    if (indented)
        button->setStyleSheet(QStringLiteral("padding-left: 48px;"));
    // The property is set even when false, so the [highlighted="true"] rule matches only the
    // selected body's entry.
    button->setProperty("highlighted", highlighted);
    if (!enabled) {
        // A dimmed entry is drawn but has no action connected.
        button->setProperty("offline", true);
        button->setDimmed(true);
    }
    layout->addWidget(button);
    return button;
}

QWidget* DrawerMenu::addGroup(QVBoxLayout* layout, const QString& name, const QString& title,
                              std::optional<widgets::IconName> icon, bool dimmed) {
    // The header is built enabled and unhighlighted, and its dimming comes afterwards. A dimmed
    // header therefore still toggles its group.
    DrawerEntry* header = addEntry(layout, name, title, icon, true, false, false);
    header->setDimmed(dimmed);
    auto* children = new QWidget;
    children->setObjectName(name + QStringLiteral("Items"));
    auto* childLayout = new QVBoxLayout(children);
    childLayout->setContentsMargins(0, 0, 0, 0);
    childLayout->setSpacing(0);
    // Groups start collapsed.
    children->hide();
    layout->addWidget(children);
    connect(header, &QPushButton::clicked, children,
            [children] { children->setVisible(children->isHidden()); });
    return children;
}

void DrawerMenu::addBodyEntry(QVBoxLayout* layout, const QString& name, const QString& text,
                              std::optional<widgets::IconName> icon, int index, bool needsNetwork,
                              bool indented) {
    // Example: offline with needsNetwork true gives false. With needsNetwork false the entry is
    // enabled either way.
    const bool enabled = m_online || !needsNetwork;
    QPushButton* entry = addEntry(layout, name, text, icon, enabled, index == m_selectedIndex, indented);
    // Only enabled entries are connected, so clicking a dimmed one emits nothing. The index is
    // captured by value for each entry.
    if (enabled)
        connect(entry, &QPushButton::clicked, this, [this, index] { emit bodyChosen(index); });
}

} // namespace shell
