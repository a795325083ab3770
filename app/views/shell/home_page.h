#pragma once

#include <QWidget>

class QFrame;
class QVBoxLayout;

namespace shell {

class CustomFooter;

// The shell after sign-in: the company's app bar, one of nine bodies chosen by index, the
// drawer menu and the footer. Entries that need the backend are dimmed and inert while the
// network was down when the page was last drawn.
class HomePage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HomePage)

public:
    explicit HomePage(int index, QWidget* parent = nullptr);

    int selectedIndex() const { return m_selectedIndex; }
    QWidget* body() const { return m_body; }
    bool drawerOpen() const;

    // A new connectivity value; it changes what the page shows only when it is next drawn.
    void setConnected(bool connected);

    void openDrawer();
    void closeDrawer();

    // Ends the signed-in session, resets the window to 800 × 800, centred and focused, and returns
    // to the login page.
    static void logout(QWidget* window);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw();
    void onItemTapped(int index);
    void changePassword();
    // "Sair" and the app bar's logout button: the window signs out when no work holds it.
    void signOut();
    QFrame* buildAppBar();

    int m_selectedIndex;
    bool m_isConnectedToWifi = true;
    QVBoxLayout* m_layout;
    QFrame* m_appBar = nullptr;
    QWidget* m_body = nullptr;
    CustomFooter* m_footer;
    QWidget* m_drawerBarrier = nullptr;
};

} // namespace shell
