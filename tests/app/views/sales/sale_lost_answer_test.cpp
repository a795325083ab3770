// "Finalizar venda" through a proxy that loses or spoils the sale's request or its answer: the sale
// is made once at most, the operator sees it finished whenever it was made, and a cart whose sale
// may have been made is not paid again before the operator has checked.

#include "support/failing_answers.h"
#include "support/faulty_backend.h"
#include "support/print_qstring.h"
#include "support/refusing_port.h"
#include "support/screenshot.h"
#include "tests/app/views/sales/sale_post_fixture.h"

#include <QPushButton>
#include <QRegularExpression>

namespace {

using namespace std::chrono_literals;
using Loss = testsupport::LossyProxy::Loss;
using testsupport::waitUntil;

class SaleLostAnswerTest : public testsupport::SalePostFixture {};

// What reaches the client in place of the stand-in's own answer, once the sale is made.
QByteArray answer(const QByteArray& status, const QByteArray& type, const QByteArray& body,
                  qsizetype declared) {
    return "HTTP/1.1 " + status + "\r\nContent-Type: " + type +
           "\r\nContent-Length: " + QByteArray::number(declared) + "\r\nConnection: close\r\n\r\n" + body;
}
const QByteArray kEmptyBodyAnswer = answer("201 Created", "application/json", "", 0);
const QByteArray kCutShortAnswer = answer("201 Created", "application/json", R"({"content":{"id":)", 64);
const QByteArray kServerErrorAnswer =
    answer("500 Internal Server Error", "text/html", "<html>erro</html>", sizeof("<html>erro</html>") - 1);

const QString kSaleFailed = QStringLiteral("Erro/Não foi possivel realizar a venda!");
const QString kMayHaveBeenMade =
    QStringLiteral("Atenção/A venda pode ter sido registrada. Confira em Vendas antes de repetir.");
// Under kMayHaveBeenMade, after why the answer did not tell: why the cashier's sales did not either.
const QString kNotChecked = QStringLiteral("; não foi possível conferir se a venda foi registrada: ");
const QString kStillUnderWay = QStringLiteral("o servidor ainda pode estar processando o pedido");

// How a sale post ends, as the operator is told.
enum class Outcome { Made, NotMade, Unknown };

TEST_F(SaleLostAnswerTest, TheSaleIsMadeOnceAndShownFinishedWheneverItWasMade) {
    struct Case {
        const char* name;
        std::optional<Loss> loss;
        QByteArray replacement; // with no loss: the answer the client gets in place of the stand-in's
        Outcome outcome;
    };
    const Case cases[] = {
        {"answered", std::nullopt, {}, Outcome::Made},
        {"answer_lost", Loss::Answer, {}, Outcome::Made},
        {"empty_body", std::nullopt, kEmptyBodyAnswer, Outcome::Made},
        {"body_cut_short", std::nullopt, kCutShortAnswer, Outcome::Made},
        {"server_error", std::nullopt, kServerErrorAnswer, Outcome::Made},
        // The request went out whole before the connection closed: the backend may still be
        // making the sale, and not finding it, twice, does not tell that it was not made.
        {"request_lost", Loss::Request, {}, Outcome::Unknown},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        ASSERT_NO_FATAL_FAILURE(readyToFinish());
        const std::vector<sales::CartRow> cart = m_page->state().cartRows.rows();
        const std::size_t salesBefore = salesOfTheCashier();
        const std::optional<qint64> lastKnown = lastSaleId();
        const bool made = each.outcome == Outcome::Made;
        m_printed.clear();
        if (each.loss)
            m_proxy.lose("POST", kPosPath, *each.loss);
        else if (!each.replacement.isEmpty())
            m_proxy.replaceAnswer("POST", kPosPath, each.replacement);

        click(QStringLiteral("finishSaleButton"));
        if (each.outcome == Outcome::Unknown) {
            ASSERT_NO_FATAL_FAILURE(lookAgainAfterThePause());
        }
        ASSERT_TRUE(waitUntil([&] {
            return topName() == QStringLiteral("successDialog") ||
                   topName() == QStringLiteral("messageDialog");
        }));
        testsupport::saveScreenshot(&window, QStringLiteral("sale_") + QString::fromUtf8(each.name));
        EXPECT_EQ(salesOfTheCashier(), salesBefore + (made ? 1 : 0));
        if (made) {
            ASSERT_EQ(topName(), QStringLiteral("successDialog"));
            EXPECT_EQ(find<QLabel>(QStringLiteral("successText"))->text(),
                      QStringLiteral("Venda concluída com sucesso!"));
            // The fiscal step follows, on the sale made.
            ASSERT_TRUE(waitUntil([&] { return !m_printed.isEmpty(); }));
            EXPECT_EQ(m_printed.first().id, lastSaleId());
            EXPECT_NE(lastSaleId(), lastKnown);
            // The cart sold is not paid again, and the new page starts empty.
            EXPECT_FALSE(payButtonEnabled());
            EXPECT_FALSE(paysAgain());
            scheduler.advance(2s);
            EXPECT_TRUE(shownSalesPage()->state().cartRows.rows().empty());
            EXPECT_TRUE(payButtonEnabled());
        } else {
            EXPECT_EQ(messageText(), kMayHaveBeenMade);
            click(QStringLiteral("messageButton"));
            EXPECT_EQ(m_page->state().cartRows.rows(), cart);
            EXPECT_EQ(lastSaleId(), lastKnown);
            EXPECT_FALSE(paysAgain());
            click(QStringLiteral("releasePaymentButton"));
        }
        EXPECT_EQ(salesOfTheCashier(), salesBefore + (made ? 1 : 0));
    }
}

TEST_F(SaleLostAnswerTest, ASaleThatMayHaveBeenMadeIsNotPaidAgainUntilTheOperatorHasChecked) {
    struct Case {
        const char* name;
        std::optional<Loss> loss;
        bool made;
    };
    // Whether or not the stand-in made it, nothing tells: its post answered unreadably (or not at
    // all), and the cashier's sales cannot be listed.
    const Case cases[] = {
        {"made_answer_unreadable", std::nullopt, true},
        {"request_lost", Loss::Request, false},
    };
    // The size the application opens with: the page's warning shares the narrow column.
    window.resize(800, 800);
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        ASSERT_NO_FATAL_FAILURE(readyToFinish());
        const std::vector<sales::CartRow> cart = m_page->state().cartRows.rows();
        const std::size_t salesBefore = salesOfTheCashier();
        if (each.loss)
            m_proxy.lose("POST", kPosPath, *each.loss);
        else
            m_proxy.replaceAnswer("POST", kPosPath, kServerErrorAnswer);
        session.backend().overrideRoute("GET", cashierSalesPath(), testsupport::kServerError);

        click(QStringLiteral("finishSaleButton"));
        ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog")));
        EXPECT_EQ(messageText(), kMayHaveBeenMade);
        EXPECT_TRUE(testsupport::matchesWhole(
            messageReason(), (each.made ? QRegularExpression::escape(testsupport::kServerErrorReason)
                                        : testsupport::kConnectionClosedReason) +
                                 QStringLiteral("; não foi possível conferir se a venda foi registrada: ") +
                                 QRegularExpression::escape(testsupport::kServerErrorReason)));
        testsupport::saveScreenshot(&window,
                                    QStringLiteral("sale_unchecked_") + QString::fromUtf8(each.name));
        click(QStringLiteral("messageButton"));
        session.backend().clearOverrides();

        // The cart stays, and stays unpaid, even drawn afresh.
        m_page->refresh();
        EXPECT_EQ(m_page->state().cartRows.rows(), cart);
        EXPECT_EQ(saleStatus(), kMayHaveBeenMade.section(QLatin1Char('/'), 1));
        EXPECT_FALSE(paysAgain());
        tap(QStringLiteral("productCard0"));
        EXPECT_EQ(m_page->state().cartRows.rows(), cart);
        testsupport::saveScreenshot(&window,
                                    QStringLiteral("sale_unchecked_page_") + QString::fromUtf8(each.name));

        click(QStringLiteral("releasePaymentButton"));
        EXPECT_EQ(saleStatus(), QString());
        EXPECT_TRUE(paysAgain());
        click(QStringLiteral("cancelPaymentButton"));
        EXPECT_EQ(salesOfTheCashier(), salesBefore + (each.made ? 1 : 0));
    }
}

TEST_F(SaleLostAnswerTest, ASaleThatFailsSaysWhyAndKeepsTheCart) {
    testsupport::FaultyBackend backend(session.backend());
    std::vector<testsupport::BackendFault> faults =
        testsupport::backendFaults("messages", QStringLiteral("Caixa fechado"));
    // A refusal in the backend's own words tells the sale was not made: no look-up follows it.
    // A 5xx (in its words or a web server's page), which a front in place of the backend may give,
    // or a dropped connection may leave the sale still being made: found missing twice, it may
    // have been made.
    faults.push_back({QStringLiteral("refused"),
                      standin::RouteOverride{422, "application/json", R"({"messages":"Caixa fechado"})"},
                      QStringLiteral("Caixa fechado"), true});
    for (const testsupport::BackendFault& fault : faults) {
        SCOPED_TRACE(fault.name.toStdString());
        ASSERT_NO_FATAL_FAILURE(readyToFinish());
        backend.fail("POST", kPosPath, fault);
        const std::vector<sales::CartRow> cart = m_page->state().cartRows.rows();
        const std::optional<qint64> lastKnown = lastSaleId();
        const std::size_t salesBefore = salesOfTheCashier();
        const std::size_t listed = requests("GET", cashierSalesPath()).size();
        const bool mayStillBeUnderWay = fault.name != QStringLiteral("refused");
        const std::size_t lookUps = mayStillBeUnderWay ? 2 : 0;

        click(QStringLiteral("finishSaleButton"));
        if (mayStillBeUnderWay) {
            ASSERT_NO_FATAL_FAILURE(lookAgainAfterThePause());
        }
        ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog")));
        EXPECT_EQ(messageText(), mayStillBeUnderWay ? kMayHaveBeenMade : kSaleFailed);
        EXPECT_TRUE(testsupport::matchesWhole(
            messageReason(), mayStillBeUnderWay
                                 ? fault.reason + QRegularExpression::escape(kNotChecked + kStillUnderWay)
                                 : fault.reason));
        testsupport::saveScreenshot(&window, QStringLiteral("sale_failed_") + fault.name);
        // The newest sale of the cashier before the post, then the look-ups after it.
        EXPECT_EQ(requests("GET", cashierSalesPath()).size(), listed + 1 + lookUps);
        click(QStringLiteral("messageButton"));
        EXPECT_EQ(m_page->state().cartRows.rows(), cart);
        if (mayStillBeUnderWay) {
            EXPECT_FALSE(payButtonEnabled());
            click(QStringLiteral("releasePaymentButton"));
        }
        EXPECT_TRUE(payButtonEnabled());
        EXPECT_EQ(salesOfTheCashier(), salesBefore);
        EXPECT_EQ(lastSaleId(), lastKnown);
        backend.mend();
    }
}

// The sale's request is not answered in time while the backend may still be making the sale (held
// before the stand-in, as by a slow network; a gateway that gave up waiting), or cannot have
// reached it (the connection refused): looked up, and when it may still be under way looked up
// again after a pause, the sale is told made only when found and not made only when it cannot
// have reached the backend; otherwise the cart waits for the operator, and one cart makes one sale.
TEST_F(SaleLostAnswerTest, ASaleStillBeingMadeWhenItsDeadlinePassesIsSoldOnce) {
    enum class Road { MadeBeforeTheSecondLook, MadeAfterTheSecondLook, GatewayGaveUp, ConnectionRefused };
    struct Case {
        const char* name;
        Road road;
        Outcome outcome;
        // What the look-ups ask after the post (see lookUps()): the sale numbered after the newest
        // before it; the cashier's list while the cashier had no sale and this computer kept none.
        std::vector<int> lookUps;
        QString reason; // under the outcome's text, as a regular expression
    };
    const QString timedOut = QStringLiteral("tempo esgotado sem resposta do servidor");
    const QString notFoundTwice = QRegularExpression::escape(kNotChecked + kStillUnderWay);
    const Case cases[] = {
        {"made_before_the_second_look",
         Road::MadeBeforeTheSecondLook,
         Outcome::Made,
         {kTheList, kTheList},
         {}},
        {"made_after_the_second_look",
         Road::MadeAfterTheSecondLook,
         Outcome::Unknown,
         {1, 1},
         timedOut + notFoundTwice},
        {"gateway_gave_up",
         Road::GatewayGaveUp,
         Outcome::Unknown,
         {1, 1},
         QRegularExpression::escape(QStringLiteral("o servidor não respondeu a tempo (HTTP 504)")) +
             notFoundTwice},
        {"connection_refused",
         Road::ConnectionRefused,
         Outcome::NotMade,
         {},
         QStringLiteral("o servidor recusou a conexão")},
    };
    const testsupport::RefusingPort refusing;
    ASSERT_NE(refusing.port(), 0);
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        ASSERT_NO_FATAL_FAILURE(readyToFinish());
        const std::vector<sales::CartRow> cart = m_page->state().cartRows.rows();
        const std::size_t salesBefore = salesOfTheCashier();
        const std::size_t receivedBefore = m_proxy.received().size();
        const qint64 newestBefore = nextSaleId() - 1;
        const bool madeLate =
            each.road == Road::MadeBeforeTheSecondLook || each.road == Road::MadeAfterTheSecondLook;
        if (madeLate)
            m_proxy.lose("POST", kPosPath, Loss::RequestHeld);
        if (each.road == Road::GatewayGaveUp)
            session.backend().overrideRoute("POST", kPosPath,
                                            {504, "text/html", "<html>504 Gateway Time-out</html>"});
        if (each.road == Road::ConnectionRefused)
            AppSettings::setOverride(AppSetting::BackendUrl,
                                     QStringLiteral("http://127.0.0.1:%1").arg(refusing.port()));

        click(QStringLiteral("finishSaleButton"));
        if (madeLate) {
            ASSERT_TRUE(waitUntil([&] { return m_proxy.held() == 1; }));
            scheduler.advance(AppSettings::requestDeadline());
            // Looked up at once and not found: the backend has not seen the sale yet.
            settle();
            EXPECT_EQ(find<QWidget>(QStringLiteral("messageDialog")), nullptr);
            EXPECT_EQ(saleStatus(), QStringLiteral("Registrando a venda…"));
            EXPECT_EQ(CounterWork::instance().current(), QStringLiteral("a venda"));
        }
        if (each.road == Road::MadeBeforeTheSecondLook) {
            EXPECT_EQ(m_proxy.releaseHeld(), 1);
            ASSERT_TRUE(waitUntil([&] { return salesOfTheCashier() == salesBefore + 1; }));
        }
        if (each.outcome == Outcome::Unknown || each.road == Road::MadeBeforeTheSecondLook) {
            ASSERT_NO_FATAL_FAILURE(lookAgainAfterThePause());
        }
        ASSERT_TRUE(waitUntil([&] {
            return topName() == QStringLiteral("successDialog") ||
                   topName() == QStringLiteral("messageDialog");
        }));
        testsupport::saveScreenshot(&window, QStringLiteral("sale_late_") + QString::fromUtf8(each.name));
        // What follows the look-ups (the fiscal step of a sale made) may still be on its way.
        EXPECT_EQ(askedAfterThePost(receivedBefore, each.lookUps.size()),
                  lookUps(each.lookUps, newestBefore));

        if (each.outcome == Outcome::Made) {
            ASSERT_EQ(topName(), QStringLiteral("successDialog"));
            EXPECT_EQ(find<QLabel>(QStringLiteral("successText"))->text(),
                      QStringLiteral("Venda concluída com sucesso!"));
            EXPECT_FALSE(paysAgain());
            scheduler.advance(2s);
        } else {
            EXPECT_EQ(messageText(), each.outcome == Outcome::Unknown ? kMayHaveBeenMade : kSaleFailed);
            EXPECT_TRUE(testsupport::matchesWhole(messageReason(), each.reason));
            click(QStringLiteral("messageButton"));
            AppSettings::setOverride(AppSetting::BackendUrl, m_proxy.url());
            EXPECT_EQ(m_page->state().cartRows.rows(), cart);
            // The second payment attempt: taken only when the sale cannot have been made.
            EXPECT_EQ(paysAgain(), each.outcome == Outcome::NotMade);
            if (each.outcome == Outcome::NotMade)
                click(QStringLiteral("cancelPaymentButton"));
        }
        // The backend makes the sale late, after the operator has read the outcome.
        if (each.road == Road::MadeAfterTheSecondLook) {
            EXPECT_EQ(m_proxy.releaseHeld(), 1);
            ASSERT_TRUE(waitUntil([&] { return salesOfTheCashier() == salesBefore + 1; }));
        }
        settle();
        EXPECT_EQ(salesOfTheCashier(), salesBefore + (madeLate ? 1 : 0));
        const std::vector<std::string> all = receivedAfter(receivedBefore);
        EXPECT_EQ(std::count(all.begin(), all.end(), "POST " + kPosPath),
                  each.road == Road::ConnectionRefused ? 0 : 1);

        session.backend().clearOverrides();
        if (each.outcome == Outcome::Unknown)
            click(QStringLiteral("releasePaymentButton"));
    }
}

// A new installation keeps no last sale ("idXML") and its cashier already holds a sale of the same
// cart. A sale found after an answer that did not tell is taken for this one only when it is the
// one sale of that content newer than the newest before the post: an earlier one is never taken
// for it, and nothing is asked about it (its receipt, its fiscal document).
TEST_F(SaleLostAnswerTest, ASaleFoundCountsAsThisOneOnlyWhenItCannotBeAnEarlierOne) {
    ASSERT_NO_FATAL_FAILURE(readyToFinish());
    click(QStringLiteral("finishSaleButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("successDialog")));
    ASSERT_TRUE(waitUntil([&] { return !m_printed.isEmpty(); }));
    const qint64 earlier = lastSaleId().value_or(0);
    scheduler.advance(2s);
    settle();

    enum class Road { AnswerLost, RequestLost, RequestLostSalesNotListedBefore, AnotherWorkstationSoldItToo };
    struct Case {
        const char* name;
        Road road;
        Outcome outcome;
        std::vector<int> lookUps; // Unknown: what the look-ups ask after the post (see lookUps())
        QString whyUnchecked;     // Unknown: why the cashier's sales did not tell
    };
    const Case cases[] = {
        {"request_lost", Road::RequestLost, Outcome::Unknown, {1, 1}, kStillUnderWay},
        {"request_lost_sales_not_listed_before",
         Road::RequestLostSalesNotListedBefore,
         Outcome::Unknown,
         {kTheList},
         QStringLiteral("há uma venda igual a esta no caixa, que pode ser anterior")},
        {"answer_lost", Road::AnswerLost, Outcome::Made, {}, {}},
        {"another_workstation_sold_it_too",
         Road::AnotherWorkstationSoldItToo,
         Outcome::Unknown,
         {1, 2, 3},
         QStringLiteral("há mais de uma venda igual a esta no caixa")},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        StorageService::storage().write(StorageService::kIdXml, nullptr);
        ASSERT_NO_FATAL_FAILURE(readyToFinish());
        settle();
        const std::size_t salesBefore = salesOfTheCashier();
        const std::size_t receivedBefore = m_proxy.received().size();
        const qint64 newestBefore = nextSaleId() - 1;
        m_printed.clear();
        const bool requestLost =
            each.road == Road::RequestLost || each.road == Road::RequestLostSalesNotListedBefore;
        m_proxy.lose("POST", kPosPath, requestLost ? Loss::Request : Loss::Answer);
        if (each.road == Road::RequestLostSalesNotListedBefore)
            m_proxy.replaceAnswer("GET", cashierSalesPath(), kServerErrorAnswer);
        if (each.road == Road::AnotherWorkstationSoldItToo)
            m_proxy.lose("GET", cashierSalesPath(), Loss::Held);

        click(QStringLiteral("finishSaleButton"));
        if (each.road == Road::AnotherWorkstationSoldItToo) {
            // Once this workstation has listed the cashier's sales, another sells the same cart.
            ASSERT_TRUE(waitUntil([&] { return m_proxy.held() == 1; }));
            session.backend().withData([earlier](standin::BackendData& data) {
                Json same = *standin::BackendData::byId(data.sales, earlier);
                same["id"] = data.newSaleId();
                data.sales.push_back(same);
            });
            EXPECT_EQ(m_proxy.releaseHeld(), 1);
        }
        if (each.road == Road::RequestLost) {
            ASSERT_NO_FATAL_FAILURE(lookAgainAfterThePause());
        }
        ASSERT_TRUE(waitUntil([&] {
            return topName() == QStringLiteral("successDialog") ||
                   topName() == QStringLiteral("messageDialog");
        }));
        testsupport::saveScreenshot(&window,
                                    QStringLiteral("sale_like_an_earlier_") + QString::fromUtf8(each.name));
        settle();

        const std::string lookUp = "GET " + cashierSalesPath();
        const std::string post = "POST " + kPosPath;
        if (each.outcome == Outcome::Made) {
            ASSERT_EQ(topName(), QStringLiteral("successDialog"));
            const qint64 newest = session.backend().withData(
                [](standin::BackendData& data) { return data.sales.back()["id"].get<qint64>(); });
            EXPECT_NE(newest, earlier);
            EXPECT_EQ(lastSaleId(), newest);
            ASSERT_TRUE(waitUntil([&] { return !m_printed.isEmpty(); }));
            EXPECT_EQ(m_printed.first().id, newest);
            scheduler.advance(2s);
            continue;
        }
        EXPECT_EQ(messageText(), kMayHaveBeenMade);
        EXPECT_TRUE(testsupport::matchesWhole(
            messageReason(), testsupport::kConnectionClosedReason +
                                 QRegularExpression::escape(kNotChecked + each.whyUnchecked)));
        // Nothing but the cashier's sales before the post, the post and the look-ups: no question
        // about the earlier sale, no receipt, no fiscal document.
        std::vector<std::string> expected{lookUp, post};
        for (const std::string& asked : lookUps(each.lookUps, newestBefore))
            expected.push_back(asked);
        EXPECT_EQ(receivedAfter(receivedBefore), expected);
        EXPECT_TRUE(m_printed.isEmpty());
        EXPECT_EQ(lastSaleId(), std::nullopt);
        EXPECT_EQ(salesOfTheCashier(),
                  salesBefore + (each.road == Road::AnotherWorkstationSoldItToo ? 2 : 0));
        click(QStringLiteral("messageButton"));
        EXPECT_FALSE(paysAgain());
        click(QStringLiteral("releasePaymentButton"));
    }
}

} // namespace
