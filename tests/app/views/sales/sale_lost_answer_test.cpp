// "Finalizar venda" through a proxy that loses or spoils the sale's request or its answer: the sale
// is made once at most, the operator sees it finished whenever it was made, and a cart whose sale
// may have been made is not paid again before the operator has checked.

#include "support/failing_answers.h"
#include "support/faulty_backend.h"
#include "support/print_qstring.h"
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

TEST_F(SaleLostAnswerTest, TheSaleIsMadeOnceAndShownFinishedWheneverItWasMade) {
    struct Case {
        const char* name;
        std::optional<Loss> loss;
        QByteArray replacement; // with no loss: the answer the client gets in place of the stand-in's
        bool made;
    };
    const Case cases[] = {
        {"answered", std::nullopt, {}, true},
        {"answer_lost", Loss::Answer, {}, true},
        {"empty_body", std::nullopt, kEmptyBodyAnswer, true},
        {"body_cut_short", std::nullopt, kCutShortAnswer, true},
        {"server_error", std::nullopt, kServerErrorAnswer, true},
        {"request_lost", Loss::Request, {}, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        ASSERT_NO_FATAL_FAILURE(readyToFinish());
        const std::vector<sales::CartRow> cart = m_page->state().cartRows.rows();
        const std::size_t salesBefore = salesOfTheCashier();
        const std::optional<qint64> lastKnown = lastSaleId();
        m_printed.clear();
        if (each.loss)
            m_proxy.lose("POST", kPosPath, *each.loss);
        else if (!each.replacement.isEmpty())
            m_proxy.replaceAnswer("POST", kPosPath, each.replacement);

        click(QStringLiteral("finishSaleButton"));
        ASSERT_TRUE(waitUntil([&] {
            return topName() == QStringLiteral("successDialog") ||
                   topName() == QStringLiteral("messageDialog");
        }));
        testsupport::saveScreenshot(&window, QStringLiteral("sale_") + QString::fromUtf8(each.name));
        EXPECT_EQ(salesOfTheCashier(), salesBefore + (each.made ? 1 : 0));
        if (each.made) {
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
            EXPECT_EQ(messageText(), kSaleFailed);
            click(QStringLiteral("messageButton"));
            EXPECT_EQ(m_page->state().cartRows.rows(), cart);
            EXPECT_EQ(lastSaleId(), lastKnown);
            EXPECT_TRUE(payButtonEnabled());
        }
        EXPECT_EQ(salesOfTheCashier(), salesBefore + (each.made ? 1 : 0));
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
    // A refusal in the backend's own words is the only failure that tells the sale was not made:
    // no look-up follows it. Every other one is looked up and found missing.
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
        const std::size_t lookUps = requests("GET", cashierSalesPath()).size();

        click(QStringLiteral("finishSaleButton"));
        ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog")));
        EXPECT_EQ(messageText(), kSaleFailed);
        EXPECT_TRUE(testsupport::matchesWhole(messageReason(), fault.reason));
        testsupport::saveScreenshot(&window, QStringLiteral("sale_failed_") + fault.name);
        EXPECT_EQ(requests("GET", cashierSalesPath()).size(),
                  lookUps + (fault.name == QStringLiteral("refused") ? 0 : 1));
        click(QStringLiteral("messageButton"));
        EXPECT_EQ(m_page->state().cartRows.rows(), cart);
        EXPECT_TRUE(payButtonEnabled());
        EXPECT_EQ(salesOfTheCashier(), salesBefore);
        EXPECT_EQ(lastSaleId(), lastKnown);
        backend.mend();
    }
}

} // namespace
