// An opening or a closing of the cashier, or a cancellation's backend step, whose request the
// backend is still making when the request deadline passes (held before the stand-in, as by a slow
// network or a busy backend), or that cannot reach it at all (the connection refused): the
// operator is told it made only once it is found, not made only when the request cannot have
// reached the backend, and otherwise that it may have been made, so that it is not made twice.

#include "app/navigator.h"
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

#include <QLabel>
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

} // namespace
