// An opening of the cashier asked in São Paulo whose answer comes after "Sair agora" and another
// operator's sign-in to Belo Horizonte: nothing of it is looked up under that operator's session,
// and that operator reads it as the first one's, named, over a page it takes nothing from.

#include "app/navigator.h"
#include "core/controllers/counter_work.h"
#include "core/runtime/app_settings.h"
#include "core/session/storage_service.h"
#include "support/lossy_proxy.h"
#include "support/repaint_faults.h"
#include "support/screenshot.h"
#include "support/wait_until.h"
#include "support/window_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <algorithm>

namespace {

using namespace std::chrono_literals;
using testsupport::LossyProxy;
using testsupport::waitUntil;

const std::string kCheckPath = "/private/v1/cashiers/check_cashier";
const QString kOpeningNamed = QStringLiteral(
    "Abertura de caixa na empresa Quorvel Demo São Paulo, com R$\u00A0100,00, pedida anteriormente.");

class CounterStepAfterSignOutTest : public testsupport::WindowFixture {
protected:
    CounterStepAfterSignOutTest()
        : WindowFixture(QDateTime(QDate(2024, 5, 17), QTime(14, 30))), m_proxy(session.backend().port()) {
        window.resize(1280, 800);
        AppSettings::setOverride(AppSetting::BackendUrl, m_proxy.url());
    }
    void TearDown() override {
        m_proxy.releaseHeld();
        EXPECT_TRUE(waitUntil([] { return !CounterWork::instance().busy(); }));
        settle();
    }

    // The operator signs in to São Paulo, where no cashier is open, and opens one with R$ 100,00,
    // whose request the proxy treats as `loss` says.
    void openInSaoPauloWith(LossyProxy::Loss loss) {
        ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("operador@quorvel.com.br"), 1));
        ASSERT_TRUE(waitForTop(QStringLiteral("openCashModal")));
        auto* amount = find<QLineEdit>(QStringLiteral("openingAmountField"));
        amount->selectAll();
        QTest::keyClicks(amount, QStringLiteral("10000"));
        m_proxy.lose("POST", "/private/v1/cashiers", loss);
        click(QStringLiteral("openButton"));
        ASSERT_TRUE(waitUntil([&] { return m_proxy.held() == 1; }));
    }
    // What the window tells on top: "success/<text>" or "<title>/<message>", and the step it names.
    QString toldOnTop() const {
        auto* text = find<QLabel>(QStringLiteral("successText"));
        return topName() == QStringLiteral("successDialog") && text
                   ? QStringLiteral("success/") + text->text()
                   : messageText();
    }
    QString namedStep() const {
        for (const char* name : {"successDetail", "messageDetail"})
            if (auto* detail = find<QLabel>(QString::fromUtf8(name)))
                return detail->text();
        return QString();
    }
    std::size_t checksSent() const { return session.requestsTo(kCheckPath).size(); }
    // A click where the operator sees `widget`, handed to whatever the window shows on top there.
    void clickWhereShown(const QWidget& widget) {
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, rectInWindow(widget).center());
    }
    QWidget* shownAt(const QWidget& widget) const { return window.childAt(rectInWindow(widget).center()); }
    bool focusIn(const QWidget& widget) const {
        QWidget* focused = window.focusWidget();
        return focused == &widget || widget.isAncestorOf(focused);
    }

    LossyProxy m_proxy;
};

TEST_F(CounterStepAfterSignOutTest,
       AnOpeningAnsweredAfterAnotherSignInLooksNothingUpAndIsToldAsTheFirstOperatorsOwn) {
    struct Case {
        const char* name;
        LossyProxy::Loss loss;
        bool pastTheDeadline; // the deadline passes after the sign-in; otherwise the answer comes
        QString told;
        QString reason;
        QString readButton;
        QString pageUnder; // what the other operator's page shows once it is read
    };
    const Case cases[] = {
        {"past_its_deadline", LossyProxy::Loss::RequestHeld, true,
         QStringLiteral("Atenção/O caixa pode ter sido aberto. Confira em Caixas antes de abrir outro."),
         QStringLiteral(
             "tempo esgotado sem resposta do servidor; não foi possível conferir se o caixa foi aberto: "
             "a sessão em que o pedido foi feito foi encerrada antes do envio"),
         QStringLiteral("messageButton"), QStringLiteral("openCashModal")},
        {"answered", LossyProxy::Loss::Held, false, QStringLiteral("success/Caixa aberto com sucesso!"),
         QString(), QStringLiteral("counterStepReadButton"), QStringLiteral("homePage")},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const QString name = QString::fromUtf8(each.name);
        session.backend().withData([](standin::BackendData& data) { data.cashiers = Json::array(); });
        ASSERT_NO_FATAL_FAILURE(openInSaoPauloWith(each.loss));
        const std::string firstToken = StorageService::storage()
                                           .read(StorageService::kAuthToken)
                                           .text()
                                           .value_or(QString())
                                           .toStdString();

        ASSERT_NO_FATAL_FAILURE(signOutNow(QStringLiteral("counter_opening_%1_before_sign_out").arg(name)));
        ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("ana@quorvel.com.br"), 2));
        ASSERT_TRUE(waitUntil([&] { return topName() == each.pageUnder; }));
        settle({"/private/v1/cashiers"});
        const QPointer<QWidget> otherPage = window.navigator().currentPage();
        const std::size_t checksOfTheOtherPage = checksSent();

        if (each.pastTheDeadline)
            scheduler.advance(AppSettings::requestDeadline());
        else
            EXPECT_EQ(m_proxy.releaseHeld(), 1);
        ASSERT_TRUE(waitUntil([] { return !CounterWork::instance().busy(); }));
        testsupport::saveScreenshot(&window, QStringLiteral("counter_opening_%1_after_sign_in").arg(name));

        // Told as the first operator's opening, named, over the other operator's page.
        EXPECT_EQ(toldOnTop(), each.told);
        EXPECT_EQ(namedStep(), kOpeningNamed);
        EXPECT_EQ(messageReason(), each.reason);
        EXPECT_EQ(window.navigator().currentPage(), otherPage.data());
        // Nothing of it was looked up under the other operator's session, nor under the first's.
        EXPECT_EQ(checksSent(), checksOfTheOtherPage);

        // Read, it leaves that page as it was: no home page comes after it.
        click(each.readButton);
        scheduler.advance(2s);
        settle();
        EXPECT_EQ(topName(), each.pageUnder);
        EXPECT_EQ(window.navigator().currentPage(), otherPage.data());

        // The opening itself went out as the first operator, in São Paulo.
        m_proxy.releaseHeld();
        ASSERT_TRUE(waitUntil([&] { return !requests("POST", "/private/v1/cashiers").empty(); }));
        settle();
        const standin::LoggedRequest opening = requests("POST", "/private/v1/cashiers").front();
        EXPECT_EQ(opening.header("Authorization"), firstToken);
        EXPECT_EQ(opening.header("X-Company-Id"), "1");
        window.navigator().popToFirst();
        ASSERT_NO_FATAL_FAILURE(signOutNow());
        session.backend().clearRequests();
        m_proxy.clear();
    }
}

// The other operator's page finds no cashier open and offers "Abrir Caixa" a moment before, or a
// moment after, the first operator's opening is told there: either way that outcome is what the
// operator sees, clicks and types into until it is read, and "Abrir Caixa" is then there to use.
TEST_F(CounterStepAfterSignOutTest, AnOpeningToldAwayFromItsPageStaysOverTheOpeningDialogOfTheNextPage) {
    struct Case {
        const char* name;
        bool dialogAfterTheOutcome; // the other page's check of the cashier is answered late
    };
    const Case cases[] = {{"dialog_before_the_outcome", false}, {"dialog_after_the_outcome", true}};
    // The other page checks the cashier a second after the opening went: its own deadline comes a
    // second after the opening's.
    constexpr std::chrono::milliseconds kCheckAfterTheOpening = 1s;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const QString name = QString::fromUtf8(each.name);
        session.backend().withData([](standin::BackendData& data) { data.cashiers = Json::array(); });
        ASSERT_NO_FATAL_FAILURE(openInSaoPauloWith(LossyProxy::Loss::RequestHeld));
        ASSERT_NO_FATAL_FAILURE(signOutNow(QStringLiteral("counter_opening_%1_before_sign_out").arg(name)));
        scheduler.advance(kCheckAfterTheOpening);
        if (each.dialogAfterTheOutcome)
            m_proxy.lose("GET", kCheckPath, LossyProxy::Loss::Held);
        ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("ana@quorvel.com.br"), 2));
        if (each.dialogAfterTheOutcome)
            ASSERT_TRUE(waitUntil([&] { return m_proxy.held() == 2; }));
        else
            ASSERT_TRUE(waitForTop(QStringLiteral("openCashModal")));

        scheduler.advance(AppSettings::requestDeadline() - kCheckAfterTheOpening);
        ASSERT_TRUE(waitUntil([&] { return namedStep() == kOpeningNamed; }));
        m_proxy.releaseHeld();
        ASSERT_TRUE(waitUntil([&] { return find<QWidget>(QStringLiteral("openCashModal")) != nullptr; }));
        settle();
        testsupport::saveScreenshot(&window, QStringLiteral("counter_opening_told_with_%1").arg(name));

        auto* outcome = find<QWidget>(QStringLiteral("messageDialog"));
        auto* read = find<QPushButton>(QStringLiteral("messageButton"));
        ASSERT_TRUE(outcome && read);
        EXPECT_EQ(topName(), QStringLiteral("messageDialog"));
        EXPECT_EQ(testsupport::repaintFaults(*outcome), 0);
        EXPECT_EQ(shownAt(*read), read);
        EXPECT_TRUE(focusIn(*outcome));

        clickWhereShown(*read);
        ASSERT_TRUE(waitForTop(QStringLiteral("openCashModal")));
        auto* opening = find<QWidget>(QStringLiteral("openCashModal"));
        auto* amount = find<QLineEdit>(QStringLiteral("openingAmountField"));
        EXPECT_EQ(testsupport::repaintFaults(*opening), 0);
        EXPECT_TRUE(focusIn(*amount));
        QTest::keyClicks(amount, QStringLiteral("5000"));
        testsupport::saveScreenshot(&window, QStringLiteral("counter_opening_read_then_%1").arg(name));
        clickWhereShown(*find<QPushButton>(QStringLiteral("openButton")));
        ASSERT_TRUE(waitUntil([&] {
            const auto posts = requests("POST", "/private/v1/cashiers");
            return std::any_of(posts.begin(), posts.end(), [](const standin::LoggedRequest& post) {
                return post.header("X-Company-Id") == "2" && post.body == R"({"start_amount":50.0})";
            });
        }));

        ASSERT_TRUE(waitUntil([] { return !CounterWork::instance().busy(); }));
        settle();
        window.navigator().popToFirst();
        ASSERT_NO_FATAL_FAILURE(signOutNow());
        session.backend().clearRequests();
        m_proxy.clear();
    }
}

} // namespace
