// A front of the backend (a gateway, a load balancer) answers a sale's post with a 5xx of its own
// at once, while the post may still reach the backend after it: the sale is looked up, and when it
// is not there yet, looked up again after the pause before anything is told. Made before the first
// look-up or after it, it is one sale, told made, and its cart is not paid again.

#include "support/screenshot.h"
#include "tests/app/views/sales/sale_post_fixture.h"

namespace {

using namespace std::chrono_literals;
using testsupport::waitUntil;

class SaleGatewayAnswerTest : public testsupport::SalePostFixture {};

QByteArray answer(const QByteArray& status, const QByteArray& type, const QByteArray& body) {
    return "HTTP/1.1 " + status + "\r\nContent-Type: " + type +
           "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

TEST_F(SaleGatewayAnswerTest, AFrontsAnswerIsLookedUpTwiceAndOneCartMakesOneSale) {
    const struct {
        const char* name;
        QByteArray answer;
    } statuses[] = {
        {"502", answer("502 Bad Gateway", "text/html", "<html>502 Bad Gateway</html>")},
        {"503", answer("503 Service Unavailable", "text/plain", "Service Unavailable")},
        {"524", answer("524 A Timeout Occurred", "text/html", "<html>Error 524</html>")},
        {"500_in_the_backends_json",
         answer("500 Internal Server Error", "application/json", R"({"messages":"Erro interno"})")},
        {"500_without_it", answer("500 Internal Server Error", "text/html", "<html>erro</html>")},
    };
    for (const auto& status : statuses) {
        for (const bool madeBeforeTheFirstLook : {true, false}) {
            const QString name = QStringLiteral("sale_front_%1_%2")
                                     .arg(QString::fromUtf8(status.name),
                                          madeBeforeTheFirstLook ? QStringLiteral("made_before_the_look")
                                                                 : QStringLiteral("made_3s_later"));
            SCOPED_TRACE(name.toStdString());
            ASSERT_NO_FATAL_FAILURE(readyToFinish());
            const std::size_t salesBefore = salesOfTheCashier();
            const std::size_t receivedBefore = m_proxy.received().size();
            const qint64 newestBefore = nextSaleId() - 1;
            // The sale numbered after the newest before the post, or the cashier's list while this
            // computer knows no sale of the cashier.
            const int look = lastSaleId() ? 1 : kTheList;
            const auto looks = [&](std::size_t count) {
                return askedAfterThePost(receivedBefore, count) ==
                       lookUps(std::vector<int>(count, look), newestBefore);
            };
            if (madeBeforeTheFirstLook)
                m_proxy.replaceAnswer("POST", kPosPath, status.answer);
            else
                m_proxy.answerThenHold("POST", kPosPath, status.answer);

            click(QStringLiteral("finishSaleButton"));
            if (!madeBeforeTheFirstLook) {
                // The front's answer came and the sale was looked up: not there yet, nothing is told.
                ASSERT_TRUE(waitUntil([&] { return m_proxy.held() == 1 && looks(1); }));
                settle();
                EXPECT_EQ(find<QWidget>(QStringLiteral("messageDialog")), nullptr);
                EXPECT_EQ(saleStatus(), QStringLiteral("Registrando a venda…"));
                // The post reaches the backend 3 s later, within the pause.
                scheduler.advance(3s);
                EXPECT_EQ(m_proxy.releaseHeld(), 1);
                ASSERT_TRUE(waitUntil([&] { return salesOfTheCashier() == salesBefore + 1; }));
                scheduler.advance(AppSettings::requestDeadline() - 3s);
            }
            ASSERT_TRUE(waitUntil([&] {
                return topName() == QStringLiteral("successDialog") ||
                       topName() == QStringLiteral("messageDialog");
            }));
            testsupport::saveScreenshot(&window, name);
            ASSERT_EQ(topName(), QStringLiteral("successDialog")) << messageText().toStdString();
            EXPECT_EQ(find<QLabel>(QStringLiteral("successText"))->text(),
                      QStringLiteral("Venda concluída com sucesso!"));
            EXPECT_TRUE(looks(madeBeforeTheFirstLook ? 1 : 2));
            // A payment attempt on the cart sold makes no second sale.
            EXPECT_FALSE(paysAgain());
            settle();
            EXPECT_EQ(salesOfTheCashier(), salesBefore + 1);
            const std::vector<std::string> received = receivedAfter(receivedBefore);
            EXPECT_EQ(std::count(received.begin(), received.end(), "POST " + kPosPath), 1);
            scheduler.advance(2s);
        }
    }
}

} // namespace
