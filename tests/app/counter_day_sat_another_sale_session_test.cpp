// A SAT session an earlier installation left under a sale's number, without a mark, after a reply
// that was lost: the backend is then replaced by a fresh one that numbers its sales afresh, and a
// new sale gets that number. The device answers the session with the earlier sale's document, which
// shows it was that sale's: it is set aside, and the new sale is issued and cancelled under
// sessions of its own, at the device and at the backend, without the operator being told that the
// device did not answer.
#include "counter_day_fixture.h"

#include "app/views/sales/sales_page.h"
#include "core/fiscal/kept_sale_files.h"
#include "core/fiscal/nfc_service.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include <filesystem>
#include <optional>
#include <string>

namespace {

using namespace std::chrono_literals;
using testsupport::waitUntil;

const QString kShampoo = QStringLiteral("7891000100103");
const QString kConditioner = QStringLiteral("7891000100110");

class SatAnotherSaleSessionFixture : public counterday::CounterDayFixture {
protected:
    explicit SatAnotherSaleSessionFixture(const QString& series) : CounterDayFixture(series) {}
    ~SatAnotherSaleSessionFixture() override {
        rig->simulator.setOptions({});
        if (!rig->simulator.plugged())
            rig->simulator.replug();
    }

    // On the sales page: the sale of the earlier installation, a shampoo and a conditioner
    // (R$ 62,80) paid in cash, finished and issued from the success dialog with the device in
    // `mode`; its id.
    qint64 sellTheEarlierSale(satsim::AnswerMode mode) {
        sales::SalesPage* page = shownSalesPage();
        EXPECT_NE(page, nullptr);
        if (!page)
            return 0;
        scan(kShampoo);
        EXPECT_TRUE(waitUntil([&] { return page->state().cartRows.size() == 1; }));
        scan(kConditioner);
        EXPECT_TRUE(waitUntil([&] { return page->state().cartRows.size() == 2; }));
        click(QStringLiteral("payButton"));
        EXPECT_TRUE(waitForTop(QStringLiteral("salesModal")) && waitUntil([&] {
                        return find<QPushButton>(QStringLiteral("paymentMethod1")) != nullptr;
                    }));
        pay(QStringLiteral("6280"), 1);
        satsim::SimulatorOptions options;
        options.mode = mode;
        rig->simulator.setOptions(options);
        return finishAndIssue();
    }
    // The receipt of an issue printed, and the snackbar that says so.
    void waitForThePrint(std::size_t printedBefore) {
        ASSERT_EQ(receipts(printedBefore + 1).size(), printedBefore + 1)
            << topName().toStdString() << ": " << messageText().toStdString() << " "
            << messageReason().toStdString();
        ASSERT_TRUE(waitForSnackbar(QStringLiteral("Cupom Fiscal impresso com sucesso.")));
    }
    // The files under the number as an earlier installation leaves them: without a mark. The
    // device is back, found by the library, and answers as it should.
    void asAnEarlierInstallationLeftThem(qint64 saleId) {
        ASSERT_TRUE(
            std::filesystem::remove(appData.path() / KeptSaleFiles::markFileName(saleId).toStdString()));
        rig->simulator.setOptions({});
        rig->simulator.replug();
        counterday::CounterRig::bindSatLibraryAgain();
    }
    // The backend's data replaced by fresh demo data on the same address, with a cashier open, and
    // the operator signed in to it on the company of "SP".
    void signInToAFreshBackend() {
        ASSERT_NO_FATAL_FAILURE(signOutNow());
        session.backend().withData([](standin::BackendData& data) { data = standin::BackendData::demo(); });
        session.openCashier();
        ASSERT_NO_FATAL_FAILURE(signIn(1));
    }
    // Cancels `saleId` from the sales history and waits for its success.
    void cancelAndSeeItDone(qint64 saleId) {
        ASSERT_NO_FATAL_FAILURE(cancelFromHistory(saleId, QStringLiteral("Desistiu")));
        ASSERT_TRUE(waitForTop(QStringLiteral("successDialog"))) << messageText().toStdString();
        EXPECT_EQ(find<QLabel>(QStringLiteral("successText"))->text(),
                  QStringLiteral("Venda cancelada com sucesso!"));
    }
    // The new sale holds a CF-e of its own, of its shampoo's R$ 32,90, at the backend and on the
    // disk, and is cancelled at both ends.
    void expectCancelledWithItsOwnCfe(qint64 saleId) {
        const Sale sale = fetchSale(saleId);
        EXPECT_EQ(sale.status, QStringLiteral("CANCELED"));
        ASSERT_TRUE(sale.access_key && sale.authorization_xml);
        const std::optional<NfcService::CfeInfo> cfe = NfcService::readCfe(*sale.authorization_xml);
        ASSERT_TRUE(cfe);
        EXPECT_EQ(cfe->totalCents, 3290);
        EXPECT_EQ(appDataFile("sale_" + std::to_string(saleId) + "_cfe.xml"),
                  sale.authorization_xml->toStdString());
        EXPECT_EQ(NfcService::cancelledKey(QString::fromStdString(
                      appDataFile("cancel_sale_" + std::to_string(saleId) + "_cfe.xml"))),
                  sale.access_key);
    }
    // The file set aside that holds `content` is the one named `name` under the sale's number.
    void expectSetAside(const std::string& content, const std::string& name) {
        const std::vector<std::string> aside = setAsideHolding(content);
        ASSERT_EQ(aside.size(), 1U) << name;
        EXPECT_TRUE(aside.front().ends_with("_" + name)) << aside.front();
    }
};

class SatAnotherSalesIssueSessionTest : public SatAnotherSaleSessionFixture {
protected:
    SatAnotherSalesIssueSessionTest()
        : SatAnotherSaleSessionFixture(QStringLiteral("sat_another_sales_issue_session")) {}
};

class SatAnotherSalesCancellationSessionTest : public SatAnotherSaleSessionFixture {
protected:
    SatAnotherSalesCancellationSessionTest()
        : SatAnotherSaleSessionFixture(QStringLiteral("sat_another_sales_cancellation_session")) {}
};

// The earlier sale's CF-e was issued and its reply lost with the device gone: only its issue
// session is left. The new sale is issued under a session of its own, then cancelled.
TEST_F(SatAnotherSalesIssueSessionTest, TheNewSaleIsIssuedAndCancelledUnderSessionsOfItsOwn) {
    session.openCashier();
    ASSERT_NO_FATAL_FAILURE(signIn(1));
    const std::size_t issuedBefore = rig->simulator.salesIssued();
    const std::size_t cancelledBefore = rig->simulator.cancellationsIssued();
    const qint64 earlier = sellTheEarlierSale(satsim::AnswerMode::ReplyLostAndGone);
    scheduler.advance(2s); // the success dialog's return home, over which the outcome shows
    ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog"))) << topName().toStdString();
    EXPECT_EQ(messageText(),
              QStringLiteral("Erro/O SAT não respondeu; o cupom fiscal pode ter sido emitido."));
    click(QStringLiteral("messageButton"));
    ASSERT_EQ(rig->simulator.salesIssued(), issuedBefore + 1);
    const std::string sessionFile = "sale_" + std::to_string(earlier) + "_sat_session.txt";
    const std::string leftSession = appDataFile(sessionFile);
    ASSERT_FALSE(leftSession.empty());
    ASSERT_NO_FATAL_FAILURE(asAnEarlierInstallationLeftThem(earlier));

    ASSERT_NO_FATAL_FAILURE(signInToAFreshBackend());
    const std::size_t printedBefore = rig->printer.finishedConnections().size();
    ASSERT_TRUE(payAShampoo());
    const qint64 sale = finishAndIssue();
    ASSERT_EQ(sale, earlier) << "the fresh backend did not give the new sale the earlier one's number";
    ASSERT_NO_FATAL_FAILURE(waitForThePrint(printedBefore));
    snap(QStringLiteral("issued_its_own_cfe"));
    EXPECT_EQ(rig->simulator.salesIssued(), issuedBefore + 2);
    EXPECT_EQ(fetchSale(sale).status, QStringLiteral("ISSUED"));
    EXPECT_FALSE(appDataFileExists(sessionFile));
    // The earlier sale's session is set aside, not lost.
    ASSERT_NO_FATAL_FAILURE(expectSetAside(leftSession, sessionFile));

    scheduler.advance(4s); // the receipt's snackbar runs out, and the home page follows
    ASSERT_NO_FATAL_FAILURE(cancelAndSeeItDone(sale));
    snap(QStringLiteral("cancelled"));
    EXPECT_EQ(rig->simulator.cancellationsIssued(), cancelledBefore + 1);
    expectCancelledWithItsOwnCfe(sale);
}

// The earlier sale's CF-e was issued and kept, then cancelled on the device with the reply lost and
// the device gone: its CF-e (of another total) and its cancellation session are left. The new sale
// is issued with a CF-e of its own, which then marks the files of the number as its; the earlier
// cancellation session, older than that mark, is still judged by what the device answers under it.
TEST_F(SatAnotherSalesCancellationSessionTest, TheNewSaleIsCancelledUnderASessionOfItsOwn) {
    session.openCashier();
    ASSERT_NO_FATAL_FAILURE(signIn(1));
    const std::size_t issuedBefore = rig->simulator.salesIssued();
    const std::size_t cancelledBefore = rig->simulator.cancellationsIssued();
    std::size_t printedBefore = rig->printer.finishedConnections().size();
    const qint64 earlier = sellTheEarlierSale(satsim::AnswerMode::Normal);
    ASSERT_NO_FATAL_FAILURE(waitForThePrint(printedBefore));
    const std::string cfeFile = "sale_" + std::to_string(earlier) + "_cfe.xml";
    const std::string earlierCfe = appDataFile(cfeFile);
    ASSERT_FALSE(earlierCfe.empty());
    scheduler.advance(4s); // the receipt's snackbar runs out, and the home page follows

    satsim::SimulatorOptions lost;
    lost.mode = satsim::AnswerMode::ReplyLostAndGone;
    rig->simulator.setOptions(lost);
    ASSERT_NO_FATAL_FAILURE(cancelFromHistory(earlier, QStringLiteral("Desistiu")));
    ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog"))) << topName().toStdString();
    EXPECT_EQ(messageText(),
              QStringLiteral("Erro/Erro no cancelamento da ultima venda\nO SAT não respondeu; o cupom "
                             "fiscal pode ter sido cancelado. Cancele de novo para consultar o SAT."));
    click(QStringLiteral("messageButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("cancelSaleDialog")));
    click(QStringLiteral("cancelReasonDismiss"));
    ASSERT_EQ(rig->simulator.cancellationsIssued(), cancelledBefore + 1);
    const std::string sessionFile = "cancel_sale_" + std::to_string(earlier) + "_sat_session.txt";
    const std::string leftSession = appDataFile(sessionFile);
    ASSERT_FALSE(leftSession.empty());
    ASSERT_NO_FATAL_FAILURE(asAnEarlierInstallationLeftThem(earlier));

    ASSERT_NO_FATAL_FAILURE(signInToAFreshBackend());
    printedBefore = rig->printer.finishedConnections().size();
    ASSERT_TRUE(payAShampoo());
    const qint64 sale = finishAndIssue();
    ASSERT_EQ(sale, earlier) << "the fresh backend did not give the new sale the earlier one's number";
    ASSERT_NO_FATAL_FAILURE(waitForThePrint(printedBefore));
    snap(QStringLiteral("issued_its_own_cfe"));
    EXPECT_EQ(rig->simulator.salesIssued(), issuedBefore + 2);
    ASSERT_NO_FATAL_FAILURE(expectSetAside(earlierCfe, cfeFile));
    EXPECT_TRUE(appDataFileExists(sessionFile)); // not asked about by an issue

    scheduler.advance(4s);
    ASSERT_NO_FATAL_FAILURE(cancelAndSeeItDone(sale));
    snap(QStringLiteral("cancelled"));
    EXPECT_EQ(rig->simulator.cancellationsIssued(), cancelledBefore + 2);
    expectCancelledWithItsOwnCfe(sale);
    EXPECT_FALSE(appDataFileExists(sessionFile));
    // The earlier sale's cancellation session is set aside, not lost.
    ASSERT_NO_FATAL_FAILURE(expectSetAside(leftSession, sessionFile));
}

} // namespace
