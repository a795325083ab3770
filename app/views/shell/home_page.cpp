/*
 * Runs the signed-in shell. The constructor lays out the body and the footer, redraw puts the app
 * bar above them, and a connectivity stream feeds setConnected. Each redraw rebuilds the app bar
 * from the stored company and swaps it in place of the old one. The body is swapped the same way
 * only when a different index is chosen. The drawer is a DrawerMenu inside a barrier child
 * covering the page, and the drawer counts as open exactly while m_drawerBarrier is non-null.
 */
#include "app/views/shell/home_page.h"

#include "app/navigator.h"
#include "app/views/shell/change_password_modal.h"
#include "app/views/shell/company_look.h"
#include "app/views/shell/custom_footer.h"
#include "app/views/shell/drawer_menu.h"
#include "app/views/shell/pages.h"
#include "app/views/shell/quorvel_pdv.h"
#include "app/widgets/app_logo.h"
#include "app/widgets/click_barrier.h"
#include "app/widgets/network_image.h"
#include "app/widgets/vector_icon.h"
#include "core/backend/network_service.h"
#include "core/records/company.h"
#include "core/session/storage_service.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {
namespace {

constexpr int kDrawerWidth = 300;
constexpr int kLogoHeight = 50;
constexpr int kLogoMaxWidth = 240;

// When the stored value holds no Company record, a default-constructed Company is used, so the bar
// still builds with an empty color and an empty logo URL.
Company storedCompany() {
    const store::StoreValue value = StorageService::storage().read(QString(StorageService::kCompany));
    const Company* company = value.record<Company>();
    return company ? *company : Company{};
}

// Every app-bar button gets this look; the caller connects and places it.
QToolButton* appBarButton(const QString& name, widgets::IconName icon, const QColor& color) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setIcon(widgets::vectorIcon(icon, color));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

HomePage::HomePage(int index, QWidget* parent)
    : QWidget(parent), m_selectedIndex(index), m_layout(new QVBoxLayout(this)), m_footer(new CustomFooter) {
    setObjectName(QStringLiteral("homePage"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // The body goes in first and the footer after it, and redraw then inserts the bar at position
    // 0, giving bar, body, footer. The stretch factor of 1 gives the body all spare height.
    m_body = Pages::homeBody(m_selectedIndex);
    m_layout->addWidget(m_body, 1);
    m_layout->addWidget(m_footer);
    redraw();

    ConnectivityStream* connectivity = NetworkService::connectivityStream(this).release();
    // The signal is connected before listen() so that no value the stream emits once listening is
    // missed.
    connect(connectivity, &ConnectivityStream::online, this, &HomePage::setConnected);
    connectivity->listen();
}

void HomePage::redraw() {
    QFrame* appBar = buildAppBar();
    if (m_appBar) {
        // The old bar is deleted through deleteLater, so its deletion waits for the event loop
        // rather than happening inside this call.
        delete m_layout->replaceWidget(m_appBar, appBar); // the layout item of the old bar
        m_appBar->deleteLater();
    } else {
        m_layout->insertWidget(0, appBar);
    }
    m_appBar = appBar;
}

QFrame* HomePage::buildAppBar() {
    const Company company = storedCompany();
    // An unset company color is passed on as an empty string. ink is what detectLightOrDark
    // returns for that background and colors every bar icon.
    const QColor background = CompanyLook::getPrimaryColor(company.primary_color.value_or(QString()));
    const QColor ink = CompanyLook::detectLightOrDark(background);

    auto* bar = new QFrame;
    bar->setObjectName(QStringLiteral("appBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#appBar { background: %1; }").arg(background.name()));
    bar->setFixedHeight(64);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 4, 12, 4);
    row->setSpacing(10);

    QToolButton* menu = appBarButton(QStringLiteral("drawerButton"), widgets::IconName::Menu, ink);
    connect(menu, &QToolButton::clicked, this, &HomePage::openDrawer);
    row->addWidget(menu);
    // Built on every redraw: the logo comes from the session's image cache after the first time.
    auto* logo =
        new widgets::NetworkImage(QSize(kLogoMaxWidth, kLogoHeight),
                                  widgets::AppLogo::wordmark(widgets::AppLogo::Variant::White, kLogoHeight));
    logo->setObjectName(QStringLiteral("appLogo"));
    logo->setUrl(company.logo_url.value_or(QString()));
    row->addWidget(logo);
    row->addStretch();

    QToolButton* logoutButton = appBarButton(QStringLiteral("logoutButton"), widgets::IconName::Logout, ink);
    connect(logoutButton, &QToolButton::clicked, this, &HomePage::signOut);
    QToolButton* minimize = appBarButton(QStringLiteral("minimizeButton"), widgets::IconName::Minimize, ink);
    // window() is the page's top-level window, which is minimized or closed directly.
    connect(minimize, &QToolButton::clicked, this, [this] { window()->showMinimized(); });
    QToolButton* close = appBarButton(QStringLiteral("closeButton"), widgets::IconName::Close, ink);
    connect(close, &QToolButton::clicked, this, [this] { window()->close(); });
    row->addWidget(logoutButton);
    row->addWidget(minimize);
    row->addWidget(close);
    return bar;
}

void HomePage::setConnected(bool connected) {
    // The value is stored for the next drawer build and for changePassword. The footer shows it on
    // its next redraw.
    m_isConnectedToWifi = connected;
    m_footer->setConnected(connected);
}

bool HomePage::drawerOpen() const {
    return m_drawerBarrier != nullptr;
}

void HomePage::openDrawer() {
    // Opening again while the drawer is open does nothing.
    if (m_drawerBarrier)
        return;
    m_drawerBarrier =
        new widgets::ClickBarrier(QStringLiteral("drawerBarrier"), this, [this] { closeDrawer(); });
    m_drawerBarrier->setGeometry(rect());
    auto* drawer = new DrawerMenu(m_selectedIndex, m_isConnectedToWifi, m_drawerBarrier);
    // WA_NoMousePropagation keeps clicks inside the drawer from reaching the barrier and closing
    // it.
    drawer->setAttribute(Qt::WA_NoMousePropagation);
    drawer->setGeometry(0, 0, kDrawerWidth, height());
    connect(drawer, &DrawerMenu::bodyChosen, this, [this](int index) {
        onItemTapped(index);
        // The body is switched first and the drawer closed after it.
        closeDrawer();
    });
    connect(drawer, &DrawerMenu::changePasswordChosen, this, &HomePage::changePassword);
    connect(drawer, &DrawerMenu::logoutChosen, this, &HomePage::signOut);
    m_drawerBarrier->show();
    // raise() places the barrier above the bar, the body and the footer.
    m_drawerBarrier->raise();
}

void HomePage::closeDrawer() {
    if (!m_drawerBarrier)
        return;
    m_drawerBarrier->hide();
    // The barrier is hidden at once, its deletion (the drawer's with it) is deferred because this
    // can run from one of its own signals, and nulling the pointer marks the drawer closed.
    m_drawerBarrier->deleteLater();
    m_drawerBarrier = nullptr;
}

void HomePage::onItemTapped(int index) {
    // The body shown keeps its state when chosen again; another index starts afresh.
    if (index != m_selectedIndex) {
        m_selectedIndex = index;
        QWidget* body = Pages::homeBody(index);
        // As in redraw, the returned layout item is the caller's to delete, and the old body is
        // deleted later.
        delete m_layout->replaceWidget(m_body, body); // the layout item of the old body
        m_body->deleteLater();
        m_body = body;
        routes::Navigation::instance().pageChanged();
    }
    // redraw runs for the same index too, so the bar is rebuilt from the stored company again.
    redraw();
}

void HomePage::changePassword() {
    closeDrawer();
    // Offline, this only closes the drawer.
    if (m_isConnectedToWifi)
        ChangePasswordModal::show();
}

void HomePage::signOut() {
    closeDrawer();
    // Sign-out happens only when the top-level window is a QuorvelPDV; otherwise only the drawer
    // closes.
    if (auto* pdv = qobject_cast<QuorvelPDV*>(window()))
        pdv->signOut();
}

void HomePage::logout(QWidget* window) {
    // Whatever answers late from now on belongs to the session that ends here.
    routes::Navigation::instance().endSession();
    // Only the fullscreen, maximized and minimized bits are cleared so the resize applies.
    // Example: Maximized | Active becomes Active.
    window->setWindowState(window->windowState() &
                           ~(Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized));
    window->resize(800, 800);
    // The screen under the cursor is used, falling back to the primary screen; with neither, the
    // window is not moved.
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        QRect frame = window->frameGeometry();
        // The outer frame is centred on the screen's available area.
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
    window->show();
    window->raise();
    window->activateWindow();
    // replaceAll leaves the login page as the navigator's only page.
    routes::Navigator::instance().replaceAll(Pages::login());
}

void HomePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_drawerBarrier) {
        m_drawerBarrier->setGeometry(rect());
        // The barrier and the drawer follow the page's new size, and the drawer keeps its 300
        // width at the full height.
        for (QWidget* drawer : m_drawerBarrier->findChildren<DrawerMenu*>())
            drawer->setGeometry(0, 0, kDrawerWidth, height());
    }
}

} // namespace shell
