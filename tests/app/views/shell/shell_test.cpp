/*
 * Drives the point-of-sale main window end to end through sign-in, company choice, the drawer, the
 * footer, logout, password change and the forgotten-password page, using a test session whose
 * backend routes can be overridden and whose requests are recorded, a disk that can refuse writes,
 * and a scheduler whose clock moves only when told to. ShellTest builds the session, the scheduler
 * and the window in that order and gives helpers that find widgets by object name and wait for the
 * navigator's top widget. SignedInShellTest adds a finished sign-in with company 1 chosen. Each
 * test acts through clicks and typed keys, then checks the dialogs, stored values and requests
 * that result.
 */
#include "app/navigator.h"
#include "app/views/sales/sales_page.h"
#include "app/views/shell/custom_footer.h"
#include "app/views/shell/drawer_entry.h"
#include "app/views/shell/drawer_menu.h"
#include "app/views/shell/home_page.h"
#include "app/views/shell/quorvel_pdv.h"
#include "app/widgets/elided_label.h"
#include "app/widgets/network_image.h"
#include "app/widgets/network_image_cache.h"
#include "core/backend/network_service.h"
#include "core/records/company.h"
#include "core/runtime/app_settings.h"
#include "core/session/storage_service.h"
#include "support/app_session.h"
#include "support/faulty_backend.h"
#include "support/manual_scheduler.h"
#include "support/print_qstring.h"
#include "support/raw_peer.h"
#include "support/repaint_faults.h"
#include "support/screenshot.h"
#include "support/test_pictures.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QNetworkReply>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString kEmail = QStringLiteral("operador@quorvel.com.br");
const QString kPassword = QStringLiteral("quorvel123");

class ShellTest : public ::testing::Test {
protected:
    // The image cache is process-wide, so it is emptied here; otherwise a logo fetched by an
    // earlier test would be served from memory and the single-request count in the logo test would
    // read 0. The window is shown so that clicks, geometry and grabs work on real widgets.
    ShellTest() {
        widgets::NetworkImageCache::instance().clear();
        window.show();
    }

    // Searches the whole window by object name and returns nullptr when nothing matches, so
    // callers that dereference the result take the widget's presence as given.
    template <class T> T* find(const QString& name) const { return window.findChild<T*>(name); }
    QWidget* top() const { return window.navigator().topWidget(); }
    // An empty name when nothing is on top lets waitForTop keep polling instead of dereferencing
    // null.
    QString topName() const { return top() ? top()->objectName() : QString(); }
    bool waitForTop(const QString& name) {
        return testsupport::waitUntil([&] { return topName() == name; });
    }
    // ASSERT_NE inside a void helper ends only this helper, so a missing button fails the test and
    // skips the click, but the calling test body keeps running.
    void click(const QString& name) {
        auto* button = find<QAbstractButton>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // keyClicks types at the cursor, so calling this on fields that already hold text appends to
    // it; the retry paths below press loginButton alone for that reason.
    void signIn(const QString& email, const QString& password) {
        QTest::keyClicks(find<QLineEdit>(QStringLiteral("emailField")), email);
        QTest::keyClicks(find<QLineEdit>(QStringLiteral("passwordField")), password);
        click(QStringLiteral("loginButton"));
    }
    // Title and text are joined with '/', which is why the expected messages read "Title/Text"; an
    // empty string comes back when either label is absent.
    QString messageText() const {
        auto* title = find<QLabel>(QStringLiteral("messageTitle"));
        auto* text = find<QLabel>(QStringLiteral("messageText"));
        return title && text ? title->text() + QLatin1Char('/') + text->text() : QString();
    }
    QString messageReason() const {
        auto* reason = find<QLabel>(QStringLiteral("messageReason"));
        return reason ? reason->text() : QString();
    }
    // Null whenever the current page is not the home page, so waiting for a non-null value is
    // waiting for the home page to open.
    shell::HomePage* home() const { return qobject_cast<shell::HomePage*>(window.navigator().currentPage()); }
    // Some of an answer has reached the application and more is on its way. The exchange takes
    // each piece out of its reply as it comes, so the pieces are watched as they arrive.
    bool answerArriving() {
        // Every call scans all replies under the application; the "watched" property makes sure
        // each unfinished reply gets its readyRead connection only once, and using the reply as
        // context drops the connection with the reply. pieceArrived is never reset, so once true
        // it stays true.
        for (QNetworkReply* reply : QCoreApplication::instance()->findChildren<QNetworkReply*>()) {
            if (reply->isFinished() || reply->property("watched").toBool())
                continue;
            reply->setProperty("watched", true);
            QObject::connect(reply, &QNetworkReply::readyRead, reply, [this] { pieceArrived = true; });
        }
        return pieceArrived;
    }
    // Gives an empty string when the key holds no text, so a missing token and an empty token
    // compare alike.
    QString storedText(QLatin1String key) const {
        return StorageService::storage().read(QString(key)).text().value_or(QString());
    }

    testsupport::AppSession session;
    testsupport::ManualScheduler scheduler;
    // Members are built in declaration order, so the window is created after the session and the
    // scheduler it runs against, and destroyed before them.
    shell::QuorvelPDV window;
    bool pieceArrived = false;
};

TEST_F(ShellTest, FirstSignInChoosesACompanyAndOpensTheSalesPage) {
    testsupport::saveScreenshot(&window, QStringLiteral("login_page"));
    signIn(kEmail, kPassword);
    ASSERT_TRUE(waitForTop(QStringLiteral("companySelectionDialog")));
    testsupport::saveScreenshot(&window, QStringLiteral("company_selection_dialog"));

    // The sign-in request goes out before any session exists, so both headers carry the literal
    // text "null".
    const auto signin = session.requestsTo("/auth/v1/");
    ASSERT_FALSE(signin.empty());
    EXPECT_EQ(signin.front().header("X-Company-Id"), "null");
    EXPECT_EQ(signin.front().header("Authorization"), "null");
    const auto users = session.requestsTo("/private/v1/users");
    ASSERT_FALSE(users.empty());
    // The users request must already carry the token the sign-in just stored.
    EXPECT_EQ(users.front().header("Authorization"), storedText(StorageService::kAuthToken).toStdString());

    click(QStringLiteral("companyButton2"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return home() != nullptr; }));
    EXPECT_EQ(home()->selectedIndex(), 0);
    // companyButton2 stands for company id 2, which is stored as the working company.
    EXPECT_EQ(StorageService::storage().read(QString(StorageService::kCompanyId)).integer(), 2);
    // The company worked in is the one fiscal documents and the app bar read.
    const Company* company =
        StorageService::storage().read(QString(StorageService::kCompany)).record<Company>();
    ASSERT_NE(company, nullptr);
    EXPECT_EQ(company->id, 2);
    EXPECT_EQ(company->state, QStringLiteral("MG"));
    const QString footer = window.findChild<shell::CustomFooter*>()->text();
    EXPECT_TRUE(
        footer.contains(QStringLiteral("Usuário: Operador Demo | Unidade: Quorvel Demo Belo Horizonte | "
                                       "Online | Versão: 2.0 | ")))
        << footer.toStdString();
    // The footer must end with a date and time such as 05/03/2024 14:07; the $ anchors it to the
    // very end.
    EXPECT_TRUE(footer.contains(QRegularExpression(QStringLiteral("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$"))));

    home()->openDrawer();
    testsupport::saveScreenshot(&window, QStringLiteral("home_page_drawer_open"));
}

TEST_F(ShellTest, RefusedSignInKeepsTheFieldsAndEnablesTheButtonAgain) {
    signIn(kEmail, QStringLiteral("wrong"));
    ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog")));
    EXPECT_EQ(messageText(), QStringLiteral("Login inválido/Email e/ou senha inválido"));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("messageButton"))->text(), QStringLiteral("Fechar"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("emailField"))->text(), kEmail);
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("loginButton"))->isEnabled());
}

// A refusal whose body nests 200,000 arrays (about 400 KB) is a bad answer to a refused
// sign-in: the window stays up, says so, and the next press signs in.
TEST_F(ShellTest, ARefusalNestedBeyondAnyAnswerIsTheSignInFailure) {
    const std::string nested = std::string(200000, '[') + std::string(200000, ']');
    session.backend().overrideRoute("POST", "/auth/v1/signin",
                                    {401, "application/json", R"({"messages":)" + nested + "}", {}});
    signIn(kEmail, kPassword);
    ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog")));
    EXPECT_EQ(messageText(), QStringLiteral("Login inválido/Email e/ou senha inválido"));
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("loginButton"))->isEnabled());
    testsupport::saveScreenshot(&window, QStringLiteral("login_refused_nested_answer"));

    // Clearing the override before the retry lets the same typed fields sign in normally on the
    // next press.
    session.backend().clearOverrides();
    click(QStringLiteral("messageButton"));
    click(QStringLiteral("loginButton"));
    EXPECT_TRUE(waitForTop(QStringLiteral("companySelectionDialog")));
}

TEST_F(ShellTest, ASignInThatCannotBeCompletedSaysWhyAndCanBeTriedAgain) {
    testsupport::RawPeer droppingPeer;
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        QString message;
    };
    // Each case breaks one thing after the password is accepted or on the way to it; the loop
    // restores both the overrides and the backend URL afterwards, so the cases do not leak into
    // each other.
    const Case cases[] = {
        {"users list failing after the password was accepted",
         [&] {
             session.backend().overrideRoute("GET", "/private/v1/users/list",
                                             {500, "text/html", "<html>Internal Server Error</html>", {}});
         },
         QStringLiteral("Erro/Não foi possível concluir a entrada: erro interno do servidor (HTTP 500)")},
        {"users list refused with the backend's message",
         [&] {
             session.backend().overrideRoute(
                 "GET", "/private/v1/users/list",
                 {401, "application/json", R"({"messages":"Token expirado"})", {}});
         },
         QStringLiteral("Erro/Não foi possível concluir a entrada: Token expirado")},
        {"connection dropped", [&] { AppSettings::setOverride(AppSetting::BackendUrl, droppingPeer.url()); },
         QStringLiteral(
             "Erro/Não foi possível concluir a entrada: a conexão caiu antes da resposta do servidor")},
    };
    // Saved once so every round can put the working backend URL back, which the third case
    // replaces.
    const QString backendUrl = AppSettings::backendUrl();
    // The fields are typed only once; each round presses the button again on the text they still
    // hold.
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("emailField")), kEmail);
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("passwordField")), kPassword);
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        each.breakIt();
        click(QStringLiteral("loginButton"));
        ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog")));
        EXPECT_EQ(messageText(), each.message);
        EXPECT_TRUE(find<QPushButton>(QStringLiteral("loginButton"))->isEnabled());
        // &each - cases is the case's index, 0 to 2, so each screenshot gets its own name.
        testsupport::saveScreenshot(&window, QStringLiteral("login_not_concluded_%1").arg(&each - cases));
        click(QStringLiteral("messageButton"));
        session.backend().clearOverrides();
        AppSettings::setOverride(AppSetting::BackendUrl, backendUrl);
    }
    // Once the backend answers again, the same press signs in.
    click(QStringLiteral("loginButton"));
    EXPECT_TRUE(waitForTop(QStringLiteral("companySelectionDialog")));
}

TEST_F(ShellTest, ABackendThatDripsItsAnswerEndsInTheFailureDialogAtTheDeadline) {
    // A 201 answer of 4096 spaces, paced at 20 ms, keeps bytes arriving without ever completing
    // the sign-in.
    session.backend().overrideRoute(
        "POST", "/auth/v1/signin",
        {201, "application/json", std::string(4096, ' '), {}, std::chrono::milliseconds(20)});
    signIn(kEmail, kPassword);
    // The request must be recorded before the scheduler moves, or the deadline would be counted
    // from a request not yet made.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !session.requestsTo("/auth/v1/signin").empty(); }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return answerArriving(); })); // bytes keep coming
    // Only the manual scheduler moves time here: 29 seconds in, the sign-in is still under way and
    // the button stays disabled even though bytes keep coming.
    scheduler.advance(std::chrono::seconds(29));
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("loginButton"))->isEnabled());
    testsupport::saveScreenshot(&window, QStringLiteral("login_page_signing_in"));

    // One more second makes 30, which reaches the deadline; a deadline later than 30 s would leave
    // the dialog unshown.
    scheduler.advance(std::chrono::seconds(1));
    ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog")));
    EXPECT_EQ(
        messageText(),
        QStringLiteral("Erro/Não foi possível concluir a entrada: tempo esgotado sem resposta do servidor"));
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("loginButton"))->isEnabled());

    // The operator can simply try again.
    session.backend().clearOverrides();
    click(QStringLiteral("messageButton"));
    click(QStringLiteral("loginButton"));
    EXPECT_TRUE(waitForTop(QStringLiteral("companySelectionDialog")));
}

TEST_F(ShellTest, ASecondSubmitWhileSigningInSendsNothing) {
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("emailField")), kEmail);
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("passwordField")), kPassword);
    click(QStringLiteral("loginButton"));
    // Return in the password field is pressed while the first request is still pending; exactly
    // one request to /auth/v1/ must be recorded.
    QTest::keyClick(find<QLineEdit>(QStringLiteral("passwordField")), Qt::Key_Return);
    ASSERT_TRUE(waitForTop(QStringLiteral("companySelectionDialog")));
    EXPECT_EQ(session.requestsTo("/auth/v1/").size(), 1U);
}

class SignedInShellTest : public ShellTest {
protected:
    SignedInShellTest() {
        // The cashier is opened first so the sales page opens without asking for anything.
        session.openCashier(); // the sales page asks for nothing
        signIn(kEmail, kPassword);
        EXPECT_TRUE(waitForTop(QStringLiteral("companySelectionDialog")));
        // Company 1 is the one the signed-in tests work in.
        click(QStringLiteral("companyButton1"));
        EXPECT_TRUE(testsupport::waitUntil([&] { return home() != nullptr; }));
    }
};

TEST_F(SignedInShellTest, OfflineDrawerDimsTheNetworkEntriesAndTheFooterFollowsWithinASecond) {
    ASSERT_TRUE(session.connectivity().watching());
    // The spy counts online-state signals from the home page's connectivity stream, so the wait
    // below knows the report has been heard.
    QSignalSpy heard(home()->findChild<ConnectivityStream*>(), &ConnectivityStream::online);
    session.connectivity().report(platform::ConnectionKind::None);
    ASSERT_TRUE(testsupport::waitUntil([&] { return heard.count() == 1; }));
    // The footer lags the page: right after the report it still shows the online text.
    EXPECT_TRUE(window.findChild<shell::CustomFooter*>()->text().contains(QStringLiteral("Online")));
    // One second of scheduler time later the footer has caught up.
    scheduler.advance(std::chrono::seconds(1));
    EXPECT_TRUE(window.findChild<shell::CustomFooter*>()->text().contains(QStringLiteral("Ofline")));

    home()->openDrawer();
    click(QStringLiteral("drawerNovaVenda")); // redraws the page with the flag it now holds
    home()->openDrawer();
    // Network entries neither move the page off index 0 nor lose their dimming when pressed
    // offline.
    for (const char* name : {"drawerVendas", "drawerClientes"}) {
        click(QString::fromUtf8(name));
        EXPECT_EQ(home()->selectedIndex(), 0) << name;
        EXPECT_TRUE(find<shell::DrawerEntry>(QString::fromUtf8(name))->dimmed()) << name;
    }
    click(QStringLiteral("drawerFinanceiro"));
    click(QStringLiteral("drawerCaixas"));
    EXPECT_EQ(home()->selectedIndex(), 0);
    // Offline, the change-password entry closes the drawer without opening the modal, leaving the
    // home page on top.
    click(QStringLiteral("drawerMeuPerfil"));
    click(QStringLiteral("drawerAlterarSenha"));
    EXPECT_FALSE(home()->drawerOpen());
    EXPECT_EQ(topName(), QStringLiteral("homePage"));

    home()->openDrawer();
    // Stock products still open offline, at index 7.
    click(QStringLiteral("drawerEstoque"));
    click(QStringLiteral("drawerProdutos"));
    EXPECT_EQ(home()->selectedIndex(), 7);
}

TEST_F(SignedInShellTest, ThePageRepaintingUnderTheOfflineDrawerLeavesItsDimmedEntriesAsTheyAre) {
    session.connectivity().report(platform::ConnectionKind::None);
    QCoreApplication::sendPostedEvents(); // the report reaches the page
    home()->openDrawer();
    auto* sales = find<shell::DrawerEntry>(QStringLiteral("drawerVendas"));
    ASSERT_TRUE(sales->dimmed());
    // Two spots of the sales page beneath it repaint in one go, as two cards whose pictures come.
    ASSERT_TRUE(testsupport::repaintTwoSpotsOver(*window.findChild<sales::SalesPage*>(), *sales));
    // Zero faults on the drawer means the repaint beneath it left the dimmed entries as they were
    // drawn.
    EXPECT_EQ(testsupport::repaintFaults(*window.findChild<shell::DrawerMenu*>()), 0);
    testsupport::saveScreenshot(&window, QStringLiteral("home_page_drawer_offline"));
}

TEST_F(ShellTest, TheCompanyLogoIsFetchedOnceForTheSession) {
    // A 300 by 75 orange picture with a word drawn on it, encoded as PNG and served on a route of
    // its own.
    QImage logo(300, 75, QImage::Format_RGB32);
    logo.fill(QColor(0xFF, 0xB3, 0x00));
    QPainter painter(&logo);
    painter.setFont(QFont(QString(), 36, QFont::Bold));
    painter.drawText(logo.rect(), Qt::AlignCenter, QStringLiteral("EMPRESA"));
    painter.end();
    session.backend().overrideRoute("GET", "/images/logo.png",
                                    {200, "image/png", testsupport::pngBytes(logo), {}});
    // Every company's logo_url points at that route, so whichever company is chosen asks for this
    // picture.
    session.backend().withData([&](standin::BackendData& data) {
        for (Json& company : data.companies)
            company["logo_url"] = session.backend().baseUrl() + "/images/logo.png";
    });
    signIn(kEmail, kPassword);
    ASSERT_TRUE(waitForTop(QStringLiteral("companySelectionDialog")));
    click(QStringLiteral("companyButton1"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return home() != nullptr; }));
    // True only when the logo widget exists and shows the fetched picture rather than its
    // fallback.
    const auto logoShown = [&] {
        auto* image = find<widgets::NetworkImage>(QStringLiteral("appLogo"));
        return image && !image->showsFallback();
    };
    ASSERT_TRUE(testsupport::waitUntil(logoShown));
    testsupport::saveScreenshot(&window, QStringLiteral("home_page_company_logo"));

    // Leaving the sales page and returning, three times in all, must show the logo at once each
    // time.
    for (const char* entry : {"drawerNovaVenda", "drawerVendas", "drawerNovaVenda"}) {
        home()->openDrawer();
        click(QString::fromUtf8(entry));
        EXPECT_TRUE(logoShown()) << entry; // at once, from memory
    }
    // Exactly one fetch in all, which holds because the fixture emptied the cache before this
    // test.
    EXPECT_EQ(session.requestsTo("/images/logo.png").size(), 1U);
}

TEST_F(SignedInShellTest, TheFooterFitsTheWindowCuttingTheUnitNameWithAnEllipsis) {
    auto* footer = window.findChild<shell::CustomFooter*>();
    auto* unit = footer->findChild<widgets::ElidedLabel*>(QStringLiteral("footerUnit"));
    ASSERT_NE(unit, nullptr);
    // The tooltip keeps the full unit name even when the label has to cut it.
    EXPECT_EQ(unit->toolTip(), QStringLiteral("Quorvel Demo São Paulo"));
    for (const int width : {800, 1280}) {
        SCOPED_TRACE(width);
        window.resize(width, 800);
        // Lets the resize reach the layout before the geometries are read.
        QCoreApplication::processEvents();
        for (const QLabel* label : footer->findChildren<QLabel*>()) {
            EXPECT_TRUE(footer->rect().contains(label->geometry())) << label->text().toStdString();
            // Only the elided unit label may be narrower than its size hint; every other label
            // must get its full width.
            if (!qobject_cast<const widgets::ElidedLabel*>(label)) {
                EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
            }
        }
        // At 800 pixels the unit name is cut and ends in an ellipsis; at 1280 it fits whole.
        if (width == 800) {
            testsupport::saveScreenshot(&window, QStringLiteral("footer_unit_elided"));
            EXPECT_TRUE(unit->shownText().startsWith(QStringLiteral("Unidade: Quorvel Demo")))
                << unit->shownText().toStdString();
            EXPECT_TRUE(unit->shownText().endsWith(QStringLiteral("…")));
        } else {
            EXPECT_EQ(unit->shownText(), QStringLiteral("Unidade: Quorvel Demo São Paulo"));
        }
    }
}

TEST_F(SignedInShellTest, LogoutResetsTheWindowAndKeepsTheSession) {
    // Maximized first, so a return to the default size can be seen.
    window.showMaximized();
    click(QStringLiteral("logoutButton"));
    // Logout puts the window back to 800 by 800 with the login page as the navigator's only entry.
    EXPECT_EQ(window.size(), QSize(800, 800));
    EXPECT_EQ(window.navigator().entryCount(), 1);
    EXPECT_EQ(topName(), QStringLiteral("loginPage"));
    // The stored token survives logout.
    EXPECT_FALSE(storedText(StorageService::kAuthToken).isEmpty());
}

TEST_F(SignedInShellTest, PasswordChangeShowsItsOutcomes) {
    home()->openDrawer();
    click(QStringLiteral("drawerMeuPerfil"));
    click(QStringLiteral("drawerAlterarSenha"));
    ASSERT_EQ(topName(), QStringLiteral("changePasswordModal"));
    testsupport::saveScreenshot(&window, QStringLiteral("change_password_dialog"));

    // Filled alike, the three fields still say which is which.
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("currentPassword")), kPassword);
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("newPassword")), QStringLiteral("nova-senh1"));
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("confirmPassword")), QStringLiteral("outra-sen1"));
    // All three values are 10 characters long, so the grabs must differ by something other than
    // the length of what was typed.
    QList<QImage> filled;
    for (const char* name : {"currentPassword", "newPassword", "confirmPassword"})
        filled.append(find<QLineEdit>(QString::fromUtf8(name))->grab().toImage());
    EXPECT_NE(filled[0], filled[1]);
    EXPECT_NE(filled[1], filled[2]);
    EXPECT_NE(filled[0], filled[2]);

    // Differing new and confirm fields keep the modal open, show the mismatch label and send no
    // request.
    click(QStringLiteral("confirmButton"));
    EXPECT_EQ(topName(), QStringLiteral("changePasswordModal"));
    auto* mismatch = find<QLabel>(QStringLiteral("passwordMismatch"));
    ASSERT_NE(mismatch, nullptr);
    EXPECT_TRUE(mismatch->isVisible());
    EXPECT_EQ(mismatch->text(), QStringLiteral("A confirmação não confere com a nova senha."));
    EXPECT_TRUE(session.requestsTo("/private/v1/users/change_password").empty());
    testsupport::saveScreenshot(&window, QStringLiteral("change_password_mismatch"));

    // setText replaces the confirmation outright, where keyClicks would have appended to it.
    find<QLineEdit>(QStringLiteral("confirmPassword"))->setText(QStringLiteral("nova-senh1"));
    click(QStringLiteral("confirmButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog")));
    EXPECT_EQ(messageText(), QStringLiteral("Senha Alterada/Você alterou sua senha com sucesso!"));
    click(QStringLiteral("messageButton"));

    home()->openDrawer();
    click(QStringLiteral("drawerMeuPerfil"));
    click(QStringLiteral("drawerAlterarSenha"));
    // With a wrong current password the fixed texts appear, and the backend's reason is shown
    // under them.
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("currentPassword")), QStringLiteral("not-the-password"));
    click(QStringLiteral("confirmButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog")));
    EXPECT_TRUE(messageText().startsWith(QStringLiteral("Nova senha inválida/Erro ao trocar de senha.")));
    EXPECT_EQ(messageReason(), QStringLiteral("Senha atual incorreta"));
}

// The fixed texts speak of a password the backend refused; why, under them, tells a backend or a
// network that failed apart.
TEST_F(SignedInShellTest, APasswordChangeThatFailsSaysWhy) {
    testsupport::FaultyBackend backend(session.backend());
    // Each fault carries a name and the reason expected under the fixed texts; the fields are
    // filled afresh in each round because the modal is reopened.
    for (const testsupport::BackendFault& fault :
         testsupport::backendFaults("message", QStringLiteral("Serviço indisponível"))) {
        SCOPED_TRACE(fault.name.toStdString());
        home()->openDrawer();
        click(QStringLiteral("drawerMeuPerfil"));
        click(QStringLiteral("drawerAlterarSenha"));
        QTest::keyClicks(find<QLineEdit>(QStringLiteral("currentPassword")), kPassword);
        QTest::keyClicks(find<QLineEdit>(QStringLiteral("newPassword")), QStringLiteral("nova-senh1"));
        QTest::keyClicks(find<QLineEdit>(QStringLiteral("confirmPassword")), QStringLiteral("nova-senh1"));
        // The fault is armed only after the fields are filled and is mended after the dialog is
        // closed, so every round starts against a working backend.
        backend.fail("POST", "/private/v1/users/change_password", fault);
        click(QStringLiteral("confirmButton"));
        ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog")));
        EXPECT_TRUE(messageText().startsWith(QStringLiteral("Nova senha inválida/Erro ao trocar de senha.")));
        // The whole reason must match, not just a part of it.
        EXPECT_TRUE(testsupport::matchesWhole(messageReason(), fault.reason));
        testsupport::saveScreenshot(&window, QStringLiteral("change_password_failed_") + fault.name);
        click(QStringLiteral("messageButton"));
        backend.mend();
    }
}

TEST_F(ShellTest, ForgottenPasswordShowsBothOutcomesAndStaysOnThePage) {
    // The link's signal is emitted directly instead of clicking inside the label's text.
    emit find<QLabel>(QStringLiteral("forgotPasswordLink"))->linkActivated(QStringLiteral("#"));
    ASSERT_EQ(topName(), QStringLiteral("forgetPasswordPage"));
    // Still one entry: the forgotten-password page takes the place of the login page instead of
    // stacking on it.
    EXPECT_EQ(window.navigator().entryCount(), 1);

    // Sending with the field empty gives the not-found answer, with the backend's reason under it.
    click(QStringLiteral("sendButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog")));
    EXPECT_EQ(messageText(), QStringLiteral("Email inválido/Email não encontrado na nossa base de dados"));
    EXPECT_EQ(messageReason(), QStringLiteral("E-mail não encontrado"));
    click(QStringLiteral("messageButton"));

    // The field's transparent fill shows the white card beneath it, and the typed text.
    auto* email = find<QLineEdit>(QStringLiteral("forgetEmailField"));
    QTest::keyClicks(email, kEmail);
    testsupport::saveScreenshot(&window, QStringLiteral("forget_password_page"));
    const QImage shot = window.grab().toImage();
    // A point 20 pixels in from the field's right edge and 4 below its middle, mapped to window
    // coordinates, lies clear of the typed text and must show the white card.
    const QPoint inside = email->mapTo(&window, QPoint(email->width() - 20, email->height() / 2 + 4));
    EXPECT_EQ(shot.pixelColor(inside), QColor(Qt::white));
    click(QStringLiteral("sendButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog")));
    EXPECT_EQ(
        messageText(),
        QStringLiteral("Email enviado/Você receberá no seu email as instruções para gerar uma nova senha"));
    click(QStringLiteral("messageButton"));
    // After the success message the page stays for another request.
    EXPECT_EQ(topName(), QStringLiteral("forgetPasswordPage"));

    click(QStringLiteral("backButton"));
    EXPECT_EQ(topName(), QStringLiteral("loginPage"));
}

TEST_F(ShellTest, TheSignInPagesUnderAMessageNeverDrawOverIt) {
    const struct {
        const char* name;
        std::function<void()> showMessage;
        const char* beneath;
    } cases[] = {
        {"login_page_under_a_long_message",
         [&] {
             // The backend's reason makes the message long enough to reach down over the button.
             session.backend().overrideRoute(
                 "GET", "/private/v1/users/list",
                 {401,
                  "application/json",
                  R"({"messages":"O acesso dos operadores desta empresa foi revisto: peça ao )"
                  R"(administrador que libere o seu usuário e tente entrar outra vez"})",
                  {}});
             signIn(kEmail, kPassword);
         },
         "loginButton"},
        {"forget_password_page_under_its_message",
         [&] {
             emit find<QLabel>(QStringLiteral("forgotPasswordLink"))->linkActivated(QStringLiteral("#"));
             click(QStringLiteral("sendButton"));
         },
         "forgetPasswordCard"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        each.showMessage();
        ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog")));
        // Two spots of the page beneath the message dialog repaint together; the dialog on top
        // must come through with no faults.
        ASSERT_TRUE(
            testsupport::repaintTwoSpotsOver(*top(), *find<QWidget>(QString::fromUtf8(each.beneath))));
        EXPECT_EQ(testsupport::repaintFaults(*top()), 0);
        testsupport::saveScreenshot(&window, QString::fromUtf8(each.name));
        click(QStringLiteral("messageButton"));
    }
}

// The fixed texts speak of an address the backend does not know; why, under them, tells a backend
// or a network that failed apart, and the page stays for another try.
TEST_F(ShellTest, AForgottenPasswordRequestThatFailsSaysWhy) {
    testsupport::FaultyBackend backend(session.backend());
    // Typed once; each round presses send again on the text the field keeps.
    emit find<QLabel>(QStringLiteral("forgotPasswordLink"))->linkActivated(QStringLiteral("#"));
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("forgetEmailField")), kEmail);
    for (const testsupport::BackendFault& fault :
         testsupport::backendFaults("error", QStringLiteral("Serviço de e-mail indisponível"))) {
        SCOPED_TRACE(fault.name.toStdString());
        backend.fail("POST", "/auth/v1/authentications/forgot_password", fault);
        click(QStringLiteral("sendButton"));
        ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog")));
        // Every fault gets the same fixed texts; only the reason under them tells the cases apart.
        EXPECT_EQ(messageText(),
                  QStringLiteral("Email inválido/Email não encontrado na nossa base de dados"));
        EXPECT_TRUE(testsupport::matchesWhole(messageReason(), fault.reason));
        testsupport::saveScreenshot(&window, QStringLiteral("forget_password_failed_") + fault.name);
        click(QStringLiteral("messageButton"));
        // After each failure the page and the typed address must still be there for another try.
        EXPECT_EQ(topName(), QStringLiteral("forgetPasswordPage"));
        EXPECT_EQ(find<QLineEdit>(QStringLiteral("forgetEmailField"))->text(), kEmail);
        backend.mend();
    }
    // Once the backend answers again, the same press sends the instructions.
    click(QStringLiteral("sendButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog")));
    EXPECT_EQ(
        messageText(),
        QStringLiteral("Email enviado/Você receberá no seu email as instruções para gerar uma nova senha"));
}

// Shared by both disk tests, which must show the same message whichever write fails.
const QString kNotSaved = QStringLiteral("Erro/Não foi possível salvar a sessão: disco cheio.");

TEST_F(ShellTest, ASessionTheDiskCannotKeepIsToldAndTheLoginPageStays) {
    // A token from an earlier session, which must still be stored after the failed save.
    StorageService::storage().write(QString(StorageService::kAuthToken), QStringLiteral("sessao-anterior"));
    // The first write after this call, the one that would store the new token, is refused.
    session.disk().refuseFromWrite(1);
    signIn(kEmail, kPassword);
    ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog")));
    testsupport::saveScreenshot(&window, QStringLiteral("login_page_session_not_saved"));
    EXPECT_EQ(messageText(), kNotSaved);
    EXPECT_EQ(storedText(StorageService::kAuthToken), QStringLiteral("sessao-anterior"));

    // Nothing goes on under the earlier session: no company to pick, no home page, no request.
    click(QStringLiteral("messageButton"));
    EXPECT_EQ(topName(), QStringLiteral("loginPage"));
    EXPECT_EQ(window.navigator().entryCount(), 1);
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("loginButton"))->isEnabled());
    // Only two requests: the sign-in and the users list, which is the last; nothing goes out after
    // the save fails.
    const auto requests = session.requestsTo("/");
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(requests.back().target, "/private/v1/users/list");

    // With room again the same press signs in and stores a new token in place of the earlier one.
    session.disk().makeRoom();
    click(QStringLiteral("loginButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("companySelectionDialog")));
    EXPECT_NE(storedText(StorageService::kAuthToken), QStringLiteral("sessao-anterior"));
}

TEST_F(ShellTest, ACompanyChoiceTheDiskCannotKeepIsToldAndTheHomePageDoesNotOpen) {
    struct Case {
        int refusedWrite; // 1: the company id, 2: the company's token, 3: the company's record
        std::size_t changesSent;
        qint64 storedCompanyId; // the sign-in's company is 1
    };
    // Case 1 fails before the company change is sent, so nothing is sent and id 1 from the sign-in
    // stays; cases 2 and 3 fail after id 2 is stored and the change is sent.
    for (const Case& each : {Case{1, 0, 1}, Case{2, 1, 2}, Case{3, 1, 2}}) {
        SCOPED_TRACE(each.refusedWrite);
        // Room is restored before each round so the sign-in's own writes succeed; only the writes
        // after the company click are refused.
        session.disk().makeRoom();
        // Requests are cleared so each round counts only its own company changes.
        session.backend().clearRequests();
        // The first round types the credentials; later rounds return to the login page with the
        // fields still filled and only press the button.
        if (each.refusedWrite == 1)
            signIn(kEmail, kPassword);
        else
            click(QStringLiteral("loginButton"));
        ASSERT_TRUE(waitForTop(QStringLiteral("companySelectionDialog")));

        session.disk().refuseFromWrite(each.refusedWrite);
        click(QStringLiteral("companyButton2"));
        ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog")));
        testsupport::saveScreenshot(&window,
                                    QStringLiteral("company_choice_not_saved_%1").arg(each.refusedWrite));
        EXPECT_EQ(messageText(), kNotSaved);
        EXPECT_EQ(session.requestsTo("/private/v1/users/change_company").size(), each.changesSent);
        EXPECT_EQ(StorageService::storage().read(QString(StorageService::kCompanyId)).integer(),
                  each.storedCompanyId);
        click(QStringLiteral("messageButton"));
        // A failed save ends on the login page without opening the home page.
        EXPECT_EQ(home(), nullptr);
        EXPECT_EQ(topName(), QStringLiteral("loginPage"));
    }
}

} // namespace
