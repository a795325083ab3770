/*
 * Runs each business controller operation against a signed-in test backend and checks what the
 * navigator shows. The fixture installs its own Navigator, whose home factory records the
 * requested index, pushes a plain "screen" page and signs in. Each Operation bundles how to start
 * a call, the success text, how long the success dialog stays, the home page that follows and the
 * failure message. Success runs step a manual scheduler to the exact millisecond the dialog
 * closes. Failure runs first run an operation once to learn its route, then make that route answer
 * 422 and expect an error dialog that stays. A last test checks when the changed signal fires.
 */
#include "app/navigator.h"
#include "app/views/shell/home_page.h"
#include "app/widgets/plain_text.h"
#include "core/controllers/business_controllers.h"
#include "core/controllers/entries_controller.h"
#include "support/app_session.h"
#include "support/manual_scheduler.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <functional>

namespace {

using namespace std::chrono_literals;

// One controller call under test: delay is how long its success dialog stays before closing, and
// homeIndex is the home page built afterwards.
struct Operation {
    const char* name;
    std::function<void()> start;
    const char* successText;
    std::chrono::milliseconds delay;
    int homeIndex; // -1: the success dialog just closes
    const char* failureText;
};

ApiService::CustomerValues customer() {
    ApiService::CustomerValues values;
    values.shortName = QStringLiteral("Maria Teste");
    values.federalTaxId = QStringLiteral("12345678909");
    return values;
}

// Fixed start for both appointment operations; each ends one hour later through addSecs(3600).
const QDateTime kStart(QDate(2026, 12, 15), QTime(10, 0));

class BusinessControllersTest : public ::testing::Test {
protected:
    BusinessControllersTest() {
        navigator.resize(800, 800);
        // Records which home index was asked for, so tests can check where an operation moved on
        // to. The page is named "home" so topName() tells it apart from "screen" and the dialogs.
        navigator.setHomeFactory([this](int index) {
            homeIndex = index;
            auto* page = widgets::plainLabel(QStringLiteral("home"));
            page->setObjectName(QStringLiteral("home"));
            return page;
        });
        // Installed before anything is pushed so the controllers reach this navigator. The
        // destructor installs nullptr again so nothing keeps pointing at this fixture's navigator
        // after the test.
        routes::Navigation::install(&navigator);
        navigator.push(screen());
        signIn();
    }
    ~BusinessControllersTest() override { routes::Navigation::install(nullptr); }

    // The stand-in serves private routes to a signed-in session only.
    void signIn() {
        auto signin =
            ApiService::signin(QStringLiteral("operador@quorvel.com.br"), QStringLiteral("quorvel123"));
        ASSERT_TRUE(testsupport::waitUntil([&] { return signin.isFinished(); }));
        ASSERT_TRUE(signin.result()->ok());
        // Clearing the log leaves only the test's own requests, so the failure test can take
        // requests().front() as an operation's route.
        session.backend().clearRequests();
    }
    // The lambdas read openCashierId() and lastEntryId() when start runs, not when the list is
    // built. So "opening amount" acts on the cashier that "open cashier" opened, and "cancel
    // entry" on the entry just made; the order of the list matters.
    std::vector<Operation> operations() {
        return {
            {"open cashier", [this] { (new CashierController(&owner))->create(100.0); },
             "Caixa aberto com sucesso!", 2s, 0, "Não foi possivel abrir o caixa! Tente novamente!"},
            {"opening amount",
             [this] { (new CashierController(&owner))->newStartAmount(openCashierId(), 50.0); },
             "Valor de abertura alterado com sucesso!", 2s, 0,
             "Não foi possivel alterar o valor de abertura! Tente novamente!"},
            {"entry",
             [this] {
                 (new EntriesController(&owner))
                     ->create(1, QStringLiteral("Troco"), 20.0, QStringLiteral("C"));
             },
             "Realizado com sucesso!", 2s, -1, "Não foi possivel realizar! Tente novamente!"},
            {"cancel entry", [this] { (new EntriesController(&owner))->cancelEntry(lastEntryId()); },
             "Deletado com sucesso!", 2s, -1, "Não foi possivel deletar!"},
            {"customer", [this] { (new CostomerController(&owner))->create(customer()); },
             "Cadastro concluído com sucesso!", 2s, -1, "Não foi possível realizar o cadastro!"},
            {"update customer", [this] { (new CostomerController(&owner))->updateCustomer(1, customer()); },
             "Cadastro concluído com sucesso!", 2s, -1, "Não foi possível realizar o cadastro!"},
            {"appointment",
             [this] {
                 (new AppointmentController(&owner))
                     ->create(2, QStringLiteral("Corte"), 1, 1, kStart, kStart.addSecs(3600));
             },
             "Agendamento concluído com sucesso!", 2s, -1, "Não foi possível realizar o cadastro!"},
            {"update appointment",
             [this] {
                 (new AppointmentController(&owner))
                     ->updateAppointment(QStringLiteral("1"), 2, QStringLiteral("Corte"), 1,
                                         QStringLiteral("CONFIRMED"), 1, kStart, kStart.addSecs(3600));
             },
             "Agendamento concluído com sucesso!", 2s, -1, "Não foi possível realizar o cadastro!"},
            {"supply", [this] { (new MaterialsController(&owner))->submit(QStringLiteral("Luvas"), 10, 2); },
             "Cadastro concluído com sucesso!", 1s, -1, "Não foi possivel realizar o cadastro"},
            {"adjustment",
             [this] {
                 (new AdjustController(&owner))
                     ->create(1, QStringLiteral("Quebra"), QStringLiteral("false"), 1);
             },
             "Ajuste concluído com sucesso!", 2s, -1, "Não foi possivel realizar! Tente novamente!"},
            {"close cashier", [this] { (new CashierController(&owner))->closeCashier(10.0, 90.0); },
             "Caixa fechado com sucesso!", 2s, 1, "Não foi possivel fechar o caixa! Tente novamente!"},
        };
    }

    // 0 when no cashier is open in the backend data.
    qint64 openCashierId() {
        return session.backend().withData([](standin::BackendData& data) {
            const auto* cashier = data.openCashier();
            return cashier ? (*cashier)["id"].get<qint64>() : qint64{0};
        });
    }
    // Id of the newest entry, 0 when there is none. In the failure test the first run cancels this
    // entry, so the second run is refused with the backend's own reason.
    qint64 lastEntryId() {
        return session.backend().withData([](standin::BackendData& data) {
            return data.entries.empty() ? qint64{0} : data.entries.back()["id"].get<qint64>();
        });
    }
    static QWidget* screen() {
        auto* page = widgets::plainLabel(QStringLiteral("screen"));
        page->setObjectName(QStringLiteral("screen"));
        return page;
    }
    QString topName() const {
        return navigator.topWidget() ? navigator.topWidget()->objectName() : QString();
    }
    QString dialogText(const char* label) const {
        // Closed dialogs may still await deletion: read the one on top.
        QWidget* top = navigator.topWidget();
        // Returns an empty string when there is no page or no such label, so the checks fail with
        // a readable value instead of dereferencing null.
        auto* text = top ? top->findChild<QLabel*>(QString::fromUtf8(label)) : nullptr;
        return text ? text->text() : QString();
    }

    testsupport::AppSession session;
    testsupport::ManualScheduler scheduler;
    routes::Navigator navigator;
    QObject owner; // of the controllers, as a screen owns its own
    int homeIndex = -1;
};

TEST_F(BusinessControllersTest, EachOperationShowsItsSuccessThenMovesOn) {
    for (const Operation& operation : operations()) {
        SCOPED_TRACE(operation.name);
        homeIndex = -1;
        operation.start();
        // Waits for any page to cover "screen". The next assertion then names what appeared, and
        // on an error dialog prints its message.
        ASSERT_TRUE(testsupport::waitUntil([&] { return topName() != QStringLiteral("screen"); }));
        ASSERT_EQ(topName(), QStringLiteral("successDialog")) << dialogText("messageText").toStdString();
        EXPECT_EQ(dialogText("successText"), QString::fromUtf8(operation.successText));
        // For a 2 s delay this steps to 1999 ms, where the dialog must still be up. The final 1 ms
        // must close it, pinning the delay exactly.
        scheduler.advance(operation.delay - 1ms);
        EXPECT_EQ(topName(), QStringLiteral("successDialog"));
        scheduler.advance(1ms);
        EXPECT_NE(topName(), QStringLiteral("successDialog"));
        // The -1 reset above stays when no home page was built; 0 or 1 is the page requested after
        // opening or closing the cashier.
        EXPECT_EQ(homeIndex, operation.homeIndex);
        if (operation.homeIndex >= 0)
            navigator.replaceAll(screen());
    }
}

TEST_F(BusinessControllersTest, EachFailureShowsItsErrorWithTheBackendsReasonAndStaysPut) {
    for (const Operation& operation : operations()) {
        SCOPED_TRACE(operation.name);
        // Find the operation's route by running it once, then make that route fail.
        session.backend().clearRequests();
        operation.start();
        ASSERT_TRUE(testsupport::waitUntil([&] { return topName() != QStringLiteral("screen"); }));
        // Lets the longest success delay, 2 s, run out before the screen is restored.
        scheduler.advance(2s);
        navigator.replaceAll(screen());
        // The log was cleared just before this run, so front() is the operation's first request.
        const standin::LoggedRequest request = session.backend().requests().front();
        // Cuts off any query string so the override matches the route whatever parameters the run
        // sent, e.g. "p?q" gives "p".
        const std::string path = request.target.substr(0, request.target.find('?'));
        session.backend().overrideRoute(
            request.method, path, {422, "application/json", R"({"messages":"Recusado pelo servidor"})"});

        operation.start();
        ASSERT_TRUE(testsupport::waitUntil([&] { return topName() == QStringLiteral("messageDialog"); }));
        EXPECT_EQ(dialogText("messageTitle"), QStringLiteral("Erro"));
        EXPECT_EQ(dialogText("messageText"), QString::fromUtf8(operation.failureText));
        // The backend's own words; the entry cancelled by the first run is gone, and the stand-in
        // itself refuses the second cancellation.
        EXPECT_TRUE((
            QStringList{QStringLiteral("Recusado pelo servidor"), QStringLiteral("Lançamento não encontrado")}
                .contains(dialogText("messageReason"))))
            << dialogText("messageReason").toStdString();
        // Five seconds, more than any success delay, show that the error dialog does not close by
        // itself.
        scheduler.advance(5s);
        EXPECT_EQ(topName(), QStringLiteral("messageDialog"));
        // Dropping the override lets the next operation's first run succeed on its normal route.
        session.backend().clearOverrides();
        navigator.replaceAll(screen());
    }
}

TEST_F(BusinessControllersTest, ListenersHearBeforeTheRequestAndAfterTheOutcome) {
    auto* controller = new AdjustController(&owner);
    int notified = 0;
    bool dialogWasOpen = false;
    // Connected before create so that the first emission, made before the request goes out, is
    // counted.
    QObject::connect(controller, &BusinessController::changed, [&] {
        ++notified;
        dialogWasOpen = topName() == QStringLiteral("successDialog");
    });
    controller->create(1, QStringLiteral("Quebra"), QStringLiteral("false"), 1);
    // One notification has already arrived before the request is answered.
    EXPECT_EQ(notified, 1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return notified == 2; }));
    // The second notification came while the success dialog was open, so listeners hear after the
    // outcome is shown.
    EXPECT_TRUE(dialogWasOpen);
}

} // namespace
