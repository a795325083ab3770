// An opening or a closing of the cashier, a cancellation's backend step, or a pickup, whose request
// the backend is still making when the request deadline passes (held before the stand-in, as by a
// slow network or a busy backend), or that cannot reach it at all (the connection refused): the
// operator is told it made only once it is found, not made only when the request cannot have
// reached the backend, and otherwise that it may have been made, so that it is not made twice.

#include "app/navigator.h"
#include "app/views/cashier/entry_page.h"
#include "app/views/cashier/fechar_caixa_modal.h"
#include "app/views/cashier/open_cash_modal.h"
#include "app/views/cashier/sales_cashier.h"
#include "core/backend/api_service.h"
#include "core/controllers/counter_work.h"
#include "core/records/sale.h"
#include "core/runtime/app_settings.h"
#include "support/lossy_proxy.h"
#include "support/print_qstring.h"
#include "support/refusing_port.h"
#include "support/screen_fixture.h"
#include "support/screenshot.h"
#include "support/wait_until.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

using namespace std::chrono_literals;
using testsupport::waitUntil;

enum class Road { MadeBeforeTheSecondLook, MadeAfterTheSecondLook, ConnectionRefused };

struct LateRoad {
    const char* name;
    Road road;
};

const LateRoad kRoads[] = {
    {"made_before_the_second_look", Road::MadeBeforeTheSecondLook},
    {"made_after_the_second_look", Road::MadeAfterTheSecondLook},
    {"connection_refused", Road::ConnectionRefused},
};

// What the operator reads at the end of each road, "title/message" (or "success/<text>") and the
// reason under it.
struct Told {
    QString made;
    QString mayHaveBeenMade;
    QString notMade;
    QString question; // what the second look could not confirm: "se o caixa foi aberto"

    QString shown(Road road) const {
        return road == Road::MadeBeforeTheSecondLook  ? made
               : road == Road::MadeAfterTheSecondLook ? mayHaveBeenMade
                                                      : notMade;
    }
    QString reason(Road road) const {
        if (road == Road::MadeBeforeTheSecondLook)
            return QString();
        if (road == Road::ConnectionRefused)
            return QStringLiteral("o servidor recusou a conexão");
        return QStringLiteral(
                   "tempo esgotado sem resposta do servidor; não foi possível conferir %1: o servidor "
                   "ainda pode estar processando o pedido")
            .arg(question);
    }
};

class ChangeUnderWayTest : public testsupport::ScreenFixture {
protected:
    ChangeUnderWayTest() : m_proxy(session.backend().port()) {}

    // Points the application at the proxy, or, on the refused road, at a port that refuses the
    // connection; on the other roads the next `method` request on `path` is held before the stand-in.
    void sendAlong(const LateRoad& road, const std::string& method, const std::string& path) {
        AppSettings::setOverride(AppSetting::BackendUrl,
                                 road.road == Road::ConnectionRefused
                                     ? QStringLiteral("http://127.0.0.1:%1").arg(m_refusing.port())
                                     : m_proxy.url());
        if (road.road != Road::ConnectionRefused)
            m_proxy.lose(method, path, testsupport::LossyProxy::Loss::RequestHeld);
    }
    // The change's request, sent, is held past its deadline. Looked up at once, the change is not
    // found (the backend has not seen it yet): nothing is told and `work` stays under way through
    // the pause. On its road the backend makes it (`made` tells when it has) before the pause runs
    // out and the change is looked up again.
    void holdPastTheDeadline(const LateRoad& road, const QString& work, const std::function<bool()>& made) {
        if (road.road == Road::ConnectionRefused)
            return;
        ASSERT_TRUE(waitUntil([&] { return m_proxy.held() == 1; }));
        scheduler.advance(AppSettings::requestDeadline());
        settle();
        EXPECT_EQ(find<QWidget>(QStringLiteral("messageDialog")), nullptr);
        EXPECT_EQ(find<QWidget>(QStringLiteral("successDialog")), nullptr);
        EXPECT_EQ(CounterWork::instance().current(), work);
        if (road.road == Road::MadeBeforeTheSecondLook) {
            EXPECT_EQ(m_proxy.releaseHeld(), 1);
            ASSERT_TRUE(waitUntil(made));
        }
        scheduler.advance(AppSettings::requestDeadline());
    }
    // Waits for the outcome, saves the window as `name` and checks what the operator reads: on the
    // refused road its reason alone, as no look-up was made. On the road where the backend makes
    // the change late, it makes it now.
    void expectTold(const LateRoad& road, const Told& told, const QString& name,
                    const std::function<bool()>& made) {
        ASSERT_TRUE(waitUntil([&] {
            return topName() == QStringLiteral("successDialog") ||
                   topName() == QStringLiteral("messageDialog");
        }));
        testsupport::saveScreenshot(&window, name);
        const bool success = topName() == QStringLiteral("successDialog");
        auto* successText = find<QLabel>(QStringLiteral("successText"));
        EXPECT_EQ(success && successText ? QStringLiteral("success/") + successText->text() : messageText(),
                  told.shown(road.road));
        EXPECT_EQ(success ? QString() : messageReason(), told.reason(road.road));
        EXPECT_FALSE(CounterWork::instance().busy());
        if (road.road == Road::MadeAfterTheSecondLook) {
            EXPECT_FALSE(made());
            EXPECT_EQ(m_proxy.releaseHeld(), 1);
            ASSERT_TRUE(waitUntil(made));
        }
        if (!success)
            click(QStringLiteral("messageButton"));
        AppSettings::setOverride(AppSetting::BackendUrl, m_proxy.url());
    }
    // Lets the success dialog's delay and the home page after it run out before the next case.
    void moveOn() {
        scheduler.advance(2s);
        settle();
    }
    Json cashiers() {
        return session.backend().withData([](standin::BackendData& data) { return data.cashiers; });
    }
    // Opens a cashier, with the application going through the proxy with a request deadline of
    // `deadlineMs`, and shows the home page; returns the cashier's id.
    qint64 openCashierBehindTheProxy(const QString& deadlineMs) {
        AppSettings::setOverride(AppSetting::RequestDeadlineMs, deadlineMs);
        AppSettings::setOverride(AppSetting::BackendUrl, m_proxy.url());
        const qint64 cashierId = openCashier();
        window.navigator().replaceAllWithHome(1);
        settle();
        return cashierId;
    }
    // The entries of cashier `cashierId` with `operation` the stand-in holds.
    std::size_t entriesHeld(qint64 cashierId, const std::string& operation) {
        return session.backend().withData([&](standin::BackendData& data) {
            std::size_t count = 0;
            for (const Json& entry : data.entries)
                count += entry["cashier_id"] == cashierId && entry["operation"] == operation;
            return count;
        });
    }

    testsupport::LossyProxy m_proxy;
    const testsupport::RefusingPort m_refusing;
};

TEST_F(ChangeUnderWayTest, AnOpeningOrAClosingIsToldAsTheBackendMadeItOnceItCanBeKnown) {
    ASSERT_NE(m_refusing.port(), 0);
    for (const bool opening : {true, false}) {
        const Told told =
            opening ? Told{QStringLiteral("success/Caixa aberto com sucesso!"),
                           QStringLiteral(
                               "Atenção/O caixa pode ter sido aberto. Confira em Caixas antes de abrir "
                               "outro."),
                           QStringLiteral("Erro/Não foi possivel abrir o caixa! Tente novamente!"),
                           QStringLiteral("se o caixa foi aberto")}
                    : Told{QStringLiteral("success/Caixa fechado com sucesso!"),
                           QStringLiteral(
                               "Atenção/O caixa pode ter sido fechado. Confira em Caixas antes de fechar "
                               "de novo."),
                           QStringLiteral("Erro/Não foi possivel fechar o caixa! Tente novamente!"),
                           QStringLiteral("se o caixa foi fechado")};
        const std::string method = opening ? "POST" : "DELETE";
        const auto made = [&] {
            const Json all = cashiers();
            return !all.empty() && all.back()["status"] == (opening ? "OPEN" : "CLOSED");
        };
        for (const LateRoad& road : kRoads) {
            const QString name = QStringLiteral("cashier_%1_late_%2")
                                     .arg(opening ? QStringLiteral("opening") : QStringLiteral("closing"),
                                          QString::fromUtf8(road.name));
            SCOPED_TRACE(name.toStdString());
            AppSettings::setOverride(AppSetting::BackendUrl, m_proxy.url());
            window.navigator().replaceAllWithHome(1);
            session.backend().withData([](standin::BackendData& data) { data.cashiers = Json::array(); });
            if (opening) {
                cashier::OpenCashModal::show();
            } else {
                openCashier();
                cashier::FecharCaixaModal::show(150);
                // The dialog takes the confirmation once it has heard which cashier is open.
                ASSERT_TRUE(waitUntil(
                    [&] { return find<QPushButton>(QStringLiteral("closingConfirm"))->isEnabled(); }));
            }
            settle(); // the page's own requests, answered before the deadline is made to pass
            session.backend().clearRequests();

            sendAlong(road, method, "/private/v1/cashiers");
            click(opening ? QStringLiteral("openButton") : QStringLiteral("closingConfirm"));
            ASSERT_NO_FATAL_FAILURE(holdPastTheDeadline(road,
                                                        opening ? QStringLiteral("a abertura do caixa")
                                                                : QStringLiteral("o fechamento do caixa"),
                                                        made));
            ASSERT_NO_FATAL_FAILURE(expectTold(road, told, name, made));

            // Made once, and looked up twice, on the roads that reach the backend; never made on
            // the refused one.
            const bool reached = road.road != Road::ConnectionRefused;
            EXPECT_EQ(made(), reached);
            EXPECT_EQ(requests(method, "/private/v1/cashiers").size(), reached ? 1U : 0U);
            if (opening) {
                EXPECT_EQ(cashiers().size(), reached ? 1U : 0U);
            }
            if (reached) {
                EXPECT_EQ(requests("GET", "/private/v1/cashiers/check_cashier").size(), 2U);
            }
            moveOn();
        }
    }
}

TEST_F(ChangeUnderWayTest, ACancellationIsToldAsTheBackendMadeItOnceItCanBeKnown) {
    ASSERT_NE(m_refusing.port(), 0);
    AppSettings::setOverride(AppSetting::BackendUrl, m_proxy.url());
    const qint64 cashierId = openCashier();
    const Told told{
        QStringLiteral("success/Venda cancelada com sucesso!"),
        QStringLiteral("Atenção/A venda pode ter sido cancelada. Confira em Vendas antes de cancelar "
                       "de novo."),
        QStringLiteral("Erro/Não foi possivel cancelar a venda!"),
        QStringLiteral("se a venda foi cancelada")};
    for (const LateRoad& road : kRoads) {
        const QString name = QStringLiteral("cancellation_late_%1").arg(QString::fromUtf8(road.name));
        SCOPED_TRACE(name.toStdString());
        AppSettings::setOverride(AppSetting::BackendUrl, m_proxy.url());
        const qint64 sale = addSale(cashierId, "2024-05-17T10:00:00.000-03:00");
        const std::string path = "/private/v1/pos/" + std::to_string(sale);
        const std::string lookUp = "/private/v1/sales/" + std::to_string(sale);
        const auto made = [&] {
            return session.backend().withData([sale](standin::BackendData& data) {
                return (*standin::BackendData::byId(data.sales, sale))["status"] == "CANCELED";
            });
        };
        window.navigator().replaceAllWithHome(1);
        auto sales = ApiService::getSaleByCashier(cashierId);
        ASSERT_TRUE(waitUntil([&] { return sales.isFinished(); }));
        ASSERT_TRUE(sales.result()->ok());
        cashier::SalesCashier::show(sales.result()->value());
        click(QStringLiteral("cashierCancelSale%1").arg(sale));
        QTest::keyClicks(find<QPlainTextEdit>(QStringLiteral("cancelReasonField")),
                         QStringLiteral("Desistiu"));
        settle(); // the page's own requests, answered before the deadline is made to pass
        session.backend().clearRequests();

        sendAlong(road, "DELETE", path);
        click(QStringLiteral("cancelReasonConfirm"));
        ASSERT_NO_FATAL_FAILURE(holdPastTheDeadline(road, QStringLiteral("o cancelamento da venda"), made));
        ASSERT_NO_FATAL_FAILURE(expectTold(road, told, name, made));

        const bool reached = road.road != Road::ConnectionRefused;
        EXPECT_EQ(made(), reached);
        EXPECT_EQ(requests("DELETE", path).size(), reached ? 1U : 0U);
        if (reached) {
            EXPECT_EQ(requests("GET", lookUp).size(), 2U);
        }
        moveOn();
    }
}

// The pickup the backend sees only 60 s after it was asked, with a request deadline of 10 s: at the
// deadline the operator reads that it may have been made; the same pickup asked again is sent only
// if the operator confirms, after reading what the cashier's entries show of the first; and the
// operator who follows what the screen says leaves the backend with one pickup.
TEST_F(ChangeUnderWayTest, APickupHeldPastItsDeadlineIsToldAsOneThatMayHaveBeenMadeAndIsNotMadeTwice) {
    const qint64 cashierId = openCashierBehindTheProxy(QStringLiteral("10000"));
    const auto pickups = [&] { return entriesHeld(cashierId, "D"); };
    const auto pickupsSent = [&] {
        const std::vector<std::string>& received = m_proxy.received();
        return std::count(received.begin(), received.end(), std::string("POST /private/v1/entries"));
    };
    // "Realizar Sangria" of R$ 25,00 from the cashier's entries.
    const auto askForThePickup = [&] { askForPickup(cashierId, QStringLiteral("2500")); };
    const QString cashier = QStringLiteral("caixa nº %1").arg(cashierId);

    m_proxy.lose("POST", "/private/v1/entries", testsupport::LossyProxy::Loss::RequestHeld);
    ASSERT_NO_FATAL_FAILURE(askForThePickup());
    ASSERT_TRUE(waitUntil([&] { return m_proxy.held() == 1; }));
    scheduler.advance(10s);
    ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog")));
    testsupport::saveScreenshot(&window, QStringLiteral("pickup_held_01_at_the_deadline"));
    EXPECT_EQ(messageText(),
              QStringLiteral("Atenção/A sangria de R$\u00A025,00 no %1 pode ter sido realizada. "
                             "Confira em Lançamentos antes de realizar outra.")
                  .arg(cashier));
    EXPECT_EQ(messageReason(),
              QStringLiteral("tempo esgotado sem resposta do servidor; não foi possível conferir "
                             "se a sangria foi realizada: o servidor ainda pode estar "
                             "processando o pedido"));
    click(QStringLiteral("messageButton"));

    // Asked again 20 s later, while the first is still on its way: nothing goes until the operator
    // answers, who follows what the screen says.
    scheduler.advance(20s);
    ASSERT_NO_FATAL_FAILURE(askForThePickup());
    ASSERT_TRUE(waitForTop(QStringLiteral("questionDialog")));
    testsupport::saveScreenshot(&window, QStringLiteral("pickup_held_02_asked_again_before_it_lands"));
    EXPECT_EQ(
        find<QLabel>(QStringLiteral("questionDialogQuestion"))->text(),
        QStringLiteral("A sangria de R$\u00A025,00 pedida anteriormente no %1 ainda não aparece nos "
                       "lançamentos do caixa, mas pode estar sendo realizada. Realizar outra agora pode "
                       "duplicar o lançamento.")
            .arg(cashier));
    EXPECT_EQ(pickupsSent(), 1);
    click(QStringLiteral("entryRepeatKeep"));
    settle();
    EXPECT_EQ(pickupsSent(), 1);

    // At 60 s the first pickup reaches the backend; asked again, it is found made.
    scheduler.advance(30s);
    EXPECT_EQ(m_proxy.releaseHeld(), 1);
    ASSERT_TRUE(waitUntil([&] { return pickups() == 1; }));
    ASSERT_NO_FATAL_FAILURE(askForThePickup());
    ASSERT_TRUE(waitForTop(QStringLiteral("questionDialog")));
    testsupport::saveScreenshot(&window, QStringLiteral("pickup_held_03_asked_again_once_it_landed"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("questionDialogQuestion"))->text(),
              QStringLiteral("A sangria de R$\u00A025,00 pedida anteriormente no %1 foi realizada: está nos "
                             "lançamentos do caixa.")
                  .arg(cashier));
    click(QStringLiteral("entryRepeatKeep"));
    settle();
    cashier::EntryPage::show(cashierId);
    ASSERT_TRUE(waitForTop(QStringLiteral("entryPage")));
    settle();
    testsupport::saveScreenshot(&window, QStringLiteral("pickup_held_04_one_pickup_in_the_entries"));
    EXPECT_EQ(pickupsSent(), 1);
    EXPECT_EQ(pickups(), 1U);
}

// An expense of R$ 12,50 whose request is held before the backend and dropped 40 s later, never
// made, while the operator makes another of R$ 12,50 in another category 23 s after the first: the
// second is told made, the first as one that may have been made, and the backend holds one expense.
TEST_F(ChangeUnderWayTest, AnExpenseLostWhileAnotherOfItsAmountIsMadeIsToldAsOneThatMayHaveBeenMade) {
    const qint64 cashierId = openCashierBehindTheProxy(QStringLiteral("60000"));
    const auto expenses = [&] { return entriesHeld(cashierId, ""); };
    // "Lançar Despesa" of R$ 12,50 in `category`, from the cashier's entries.
    const auto askForTheExpense = [&](const QString& category) {
        cashier::EntryPage::show(cashierId);
        ASSERT_TRUE(waitForTop(QStringLiteral("entryPage")));
        click(QStringLiteral("newExpenseButton"));
        ASSERT_TRUE(waitForTop(QStringLiteral("costModal")));
        auto* categories = find<QComboBox>(QStringLiteral("expenseCategory"));
        ASSERT_TRUE(waitUntil([&] { return categories->findText(category) >= 0; }));
        categories->setCurrentIndex(categories->findText(category));
        QTest::keyClicks(find<QLineEdit>(QStringLiteral("expenseAmount")), QStringLiteral("1250"));
        click(QStringLiteral("confirmExpenseButton"));
    };

    m_proxy.lose("POST", "/private/v1/entries", testsupport::LossyProxy::Loss::RequestHeld);
    ASSERT_NO_FATAL_FAILURE(askForTheExpense(QStringLiteral("Despesas gerais")));
    ASSERT_TRUE(waitUntil([&] { return m_proxy.held() == 1; }));
    testsupport::saveScreenshot(&window, QStringLiteral("expense_lost_01_first_under_way"));

    scheduler.advance(23s);
    ASSERT_NO_FATAL_FAILURE(askForTheExpense(QStringLiteral("Fornecedores")));
    ASSERT_TRUE(waitForTop(QStringLiteral("successDialog")));
    testsupport::saveScreenshot(&window, QStringLiteral("expense_lost_02_another_category_made"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("successText"))->text(), QStringLiteral("Realizado com sucesso!"));
    EXPECT_EQ(expenses(), 1U);

    // At 40 s the first one's connection drops: the second, listed since the first was sent, is
    // not taken for it.
    scheduler.advance(17s);
    EXPECT_EQ(m_proxy.dropHeld(), 1);
    ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog")));
    testsupport::saveScreenshot(&window, QStringLiteral("expense_lost_03_first_may_have_been_made"));
    EXPECT_EQ(messageText(),
              QStringLiteral("Atenção/A despesa de R$\u00A012,50 no caixa nº %1 pode ter sido lançada. "
                             "Confira em Lançamentos antes de lançar outra.")
                  .arg(cashierId));
    EXPECT_EQ(find<QWidget>(QStringLiteral("successDialog")), nullptr);
    click(QStringLiteral("messageButton"));

    cashier::EntryPage::show(cashierId);
    ASSERT_TRUE(waitForTop(QStringLiteral("entryPage")));
    settle();
    testsupport::saveScreenshot(&window, QStringLiteral("expense_lost_04_one_expense_in_the_entries"));
    EXPECT_EQ(expenses(), 1U);
    EXPECT_EQ(requests("POST", "/private/v1/entries").size(), 1U);
}

} // namespace
