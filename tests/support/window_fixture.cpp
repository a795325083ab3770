#include "support/window_fixture.h"

#include "app/navigator.h"
#include "app/views/sales/sales_page.h"
#include "support/idle_connections.h"
#include "support/no_request_under_way.h"
#include "support/screenshot.h"
#include "support/wait_until.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace testsupport {

WindowFixture::WindowFixture(const QDateTime& now) : clock(now) {
    qputenv("QUORVEL_APPDATA_DIR", QByteArray::fromStdString(appData.path().string()));
    window.show();
}

WindowFixture::~WindowFixture() {
    // What the test left under way ends here, in its own window: told in the next test's window, an
    // outcome would stay over that test's dialogs until read.
    closeIdleConnections();
    session.backend().stop();
    EXPECT_TRUE(waitUntilNoRequestUnderWay());
    qunsetenv("QUORVEL_APPDATA_DIR");
}

void WindowFixture::click(const QString& name) {
    auto* button = find<QAbstractButton>(name);
    // An ASSERT fails the test but returns only from this void helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_NE(button, nullptr) << name.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

void WindowFixture::tap(const QString& name) {
    auto* widget = find<QWidget>(name);
    ASSERT_NE(widget, nullptr) << name.toStdString();
    QTest::mouseClick(widget, Qt::LeftButton);
}

QString WindowFixture::topName() const {
    QWidget* top = window.navigator().topWidget();
    return top ? top->objectName() : QString();
}

QRect WindowFixture::rectInWindow(const QWidget& widget) const {
    // mapTo carries the widget's top-left corner into window coordinates and the size stays the
    // same. For example, an 80x30 button at (10,5) inside a panel at (100,200) gives
    // QRect(110,205,80,30).
    return QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size());
}

bool WindowFixture::waitForTop(const QString& name) {
    return waitUntil([&] { return topName() == name; });
}

bool WindowFixture::waitForSnackbar(const QString& text, std::chrono::milliseconds deadline) {
    return waitUntil(
        [&] {
            const routes::Navigator& navigator = window.navigator();
            // Only the start of the text is compared, so a snackbar whose text begins with `text`
            // counts.
            const bool shown = navigator.snackbarShowing() && navigator.snackbarText().startsWith(text);
            // A snackbar with other text is hurried out by advancing the manual scheduler by its
            // showing time, so the awaited one can come next. Without this, the wait would run
            // until the deadline.
            if (navigator.snackbarShowing() && !shown)
                scheduler.advance(routes::Navigator::kSnackbarTime);
            return shown;
        },
        deadline);
}

void WindowFixture::openFromDrawer(const QString& entry) {
    click(QStringLiteral("drawerButton"));
    ASSERT_TRUE(waitUntil([&] { return find<QAbstractButton>(entry) != nullptr; }));
    click(entry);
}

void WindowFixture::signOutNow(const QString& busyShot) {
    ASSERT_NO_FATAL_FAILURE(openFromDrawer(QStringLiteral("drawerSair")));
    // The busy dialog shows only when work at the counter holds sign-out. Otherwise the drawer
    // entry leads straight to the login page.
    if (topName() == QStringLiteral("signOutWhileBusyDialog")) {
        saveScreenshot(&window, busyShot);
        click(QStringLiteral("signOutNowButton"));
    }
    ASSERT_EQ(topName(), QStringLiteral("loginPage"));
}

void WindowFixture::signIn(const QString& email, qint64 companyId) {
    ASSERT_TRUE(waitForTop(QStringLiteral("loginPage")));
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("emailField")), email);
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("passwordField")), QStringLiteral("quorvel123"));
    click(QStringLiteral("loginButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("companySelectionDialog")));
    // Company buttons are named by company id, for example companyButton2 for the default company.
    click(QStringLiteral("companyButton%1").arg(companyId));
}

void WindowFixture::settle(const std::vector<std::string>& heldBack) {
    EXPECT_TRUE(waitUntilNoRequestUnderWay(heldBack));
}

QString WindowFixture::messageText() const {
    auto* title = find<QLabel>(QStringLiteral("messageTitle"));
    auto* text = find<QLabel>(QStringLiteral("messageText"));
    // Both labels must be showing; with only one of them, the result is empty.
    return title && text ? title->text() + QLatin1Char('/') + text->text() : QString();
}

QString WindowFixture::messageReason() const {
    auto* reason = find<QLabel>(QStringLiteral("messageReason"));
    return reason ? reason->text() : QString();
}

QString WindowFixture::failureText(const QString& noticeName) const {
    auto* text = find<QLabel>(noticeName + QStringLiteral("Text"));
    return text ? text->text() : QString();
}

sales::SalesPage* WindowFixture::shownSalesPage() {
    const auto cardShown = [](QWidget* page) {
        // A page counts as showing its cards once its first product card or first service card is
        // visible.
        for (const char* name : {"productCard0", "serviceCard0"})
            if (auto* card = page->findChild<QWidget*>(QLatin1String(name)); card && card->isVisible())
                return true;
        return false;
    };
    sales::SalesPage* page = nullptr;
    EXPECT_TRUE(waitUntil([&] {
        // The current page's: a replaced home page lingers, hidden, until it is deleted.
        QWidget* current = window.navigator().currentPage();
        page = current ? current->findChild<sales::SalesPage*>() : nullptr;
        // The page is ready once its cashier check is no longer empty and at least one card shows.
        return page && !page->state().cashierCheck.isEmpty() && cardShown(page);
    }));
    return page;
}

std::vector<standin::LoggedRequest> WindowFixture::requests(const std::string& method,
                                                            const std::string& prefix) const {
    std::vector<standin::LoggedRequest> matching;
    // Only entries whose method also matches are moved into the result; the prefix has already
    // filtered them.
    for (standin::LoggedRequest& request : session.requestsTo(prefix))
        if (request.method == method)
            matching.push_back(std::move(request));
    return matching;
}

} // namespace testsupport
