// A sale whose reply from the SAT device is lost on its way back, or comes with its CF-e damaged,
// through the window with the real library and the device simulator: the device is asked about
// the sale's session before the operator is told anything, and a CF-e is never issued twice for
// one sale. While the device holds a sale the window says what it waits for.
#include "counter_day_fixture.h"

#include "app/navigator.h"
#include "support/repaint_faults.h"
#include "support/screenshot.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <functional>
#include <future>

namespace {

using namespace std::chrono_literals;
using testsupport::waitUntil;

class SatLostReplyFixture : public counterday::CounterDayFixture {
protected:
    explicit SatLostReplyFixture(const QString& series) : CounterDayFixture(series) {}
    ~SatLostReplyFixture() override {
        rig->simulator.setOptions({});
        if (!rig->simulator.plugged())
            rig->simulator.replug();
    }

    // A shampoo paid in cash, finished and issued from the success dialog with the device in
    // `mode`; returns the sale id.
    qint64 sellWithTheDevice(satsim::AnswerMode mode, std::size_t lostReplyBytes) {
        satsim::SimulatorOptions options;
        options.mode = mode;
        options.lostReplyBytes = lostReplyBytes;
        return sellWithTheDevice(options);
    }
    qint64 sellWithTheDevice(const satsim::SimulatorOptions& options) {
        rig->simulator.setOptions(options);
        return sellShampooAndIssue();
    }
    // What the window shows while the UI thread waits in the SAT library for the device's
    // answer to its `request`th request: taken by another thread once the device holds that
    // request (give it a long replyDelay), after which the device answers at once.
    std::future<QImage> shownWhileTheDeviceThinks(std::size_t request) {
        QScreen* screen = window.windowHandle()->screen();
        const WId id = window.winId();
        return std::async(std::launch::async, [screen, id, request] {
            QImage shown;
            if (rig->simulator.waitForRequests(request, 120s))
                shown = screen->grabWindow(id).toImage();
            rig->simulator.answerNow();
            return shown;
        });
    }
    // Waits for the error dialog the issue ends with, told over the new home page that follows
    // the success dialog 2 s later.
    void waitForTheRefusal() {
        scheduler.advance(2s);
        EXPECT_TRUE(waitForTop(QStringLiteral("messageDialog"))) << topName().toStdString();
    }
    std::string sessionFile(qint64 saleId) const {
        return "sale_" + std::to_string(saleId) + "_sat_session.txt";
    }
    // The sale carries the CF-e the device issued last, which is the one kept in its file and
    // reported to the backend.
    void expectIssued(qint64 saleId) {
        const Sale sale = fetchSale(saleId);
        EXPECT_EQ(sale.status, QStringLiteral("ISSUED"));
        ASSERT_TRUE(sale.authorization_xml);
        EXPECT_EQ(appDataFile("sale_" + std::to_string(saleId) + "_cfe.xml"),
                  sale.authorization_xml->toStdString());
        EXPECT_FALSE(appDataFileExists(sessionFile(saleId)));
    }
};

class SatLostReplyTest : public SatLostReplyFixture {
protected:
    SatLostReplyTest() : SatLostReplyFixture(QStringLiteral("sat_lost_reply")) {}
};

class SatSilentLookUpTest : public SatLostReplyFixture {
protected:
    SatSilentLookUpTest() : SatLostReplyFixture(QStringLiteral("sat_silent_lookup")) {}
};

class SatWaitTest : public SatLostReplyFixture {
protected:
    SatWaitTest() : SatLostReplyFixture(QStringLiteral("sat_wait")) {}
};

class SatLostCancellationTest : public SatLostReplyFixture {
protected:
    SatLostCancellationTest() : SatLostReplyFixture(QStringLiteral("sat_lost_cancellation")) {}
};

// The device did the sale and lost the reply (or never did it): asked about the session, it
// answers with the CF-e it issued, which is printed once; or it says it has no such session,
// and the sale stays issuable.
TEST_F(SatLostReplyTest, TheDeviceIsAskedAboutTheSessionAndTheCfeIssuedOnceAtMost) {
    using satsim::AnswerMode;
    struct Case {
        const char* name;
        AnswerMode mode;
        std::size_t lostReplyBytes;
        bool issued;
    };
    const Case cases[] = {
        {"reply_never_sent", AnswerMode::ReplyLost, 0, true},
        {"reply_cut", AnswerMode::ReplyLost, 300, true},
        {"request_lost", AnswerMode::RequestLost, 0, false},
    };
    ASSERT_NO_FATAL_FAILURE(openTheCounter());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t issuedBefore = rig->simulator.salesIssued();
        const std::size_t printedBefore = rig->printer.finishedConnections().size();
        const std::size_t reportsBefore = requests("PUT", "/private/v1/pos/cfe_issue").size();
        const qint64 saleId = sellWithTheDevice(c.mode, c.lostReplyBytes);
        if (c.issued) {
            ASSERT_EQ(receipts(printedBefore + 1).size(), printedBefore + 1);
            ASSERT_TRUE(waitForSnackbar(QStringLiteral("Cupom Fiscal impresso com sucesso.")));
            snap(QStringLiteral("issued_") + QString::fromUtf8(c.name));
            expectIssued(saleId);
            scheduler.advance(4s); // the receipt's snackbar runs out, and the home page follows
            EXPECT_TRUE(snackbar().isEmpty()) << snackbar().toStdString();
        } else {
            waitForTheRefusal();
            EXPECT_EQ(messageText(), QStringLiteral("Erro/Cupom fiscal não emitido"));
            EXPECT_EQ(messageReason(), QStringLiteral("11003 - Sessão não existe"));
            snap(QStringLiteral("not_issued_") + QString::fromUtf8(c.name));
            click(QStringLiteral("messageButton"));
            EXPECT_EQ(fetchSale(saleId).status, QStringLiteral("DONE"));
        }
        EXPECT_EQ(rig->simulator.salesIssued(), issuedBefore + (c.issued ? 1 : 0));
        EXPECT_EQ(requests("PUT", "/private/v1/pos/cfe_issue").size(), reportsBefore + (c.issued ? 1 : 0));
        EXPECT_TRUE(waitUntil([&] { return topName() == QStringLiteral("homePage"); }));
    }
}

// The device lost the reply and went away, or its reply came with the CF-e damaged on the line and
// so did its answer to the look-up: the operator reads that the CF-e may have been issued. Once
// the device is back, or the line clean, " EMITIR NFE" asks about the kept session and takes
// the CF-e the device issued, sending nothing more.
TEST_F(SatSilentLookUpTest, TheOperatorIsToldItMayBeIssuedAndTheNextIssueAsksBeforeSending) {
    struct Case {
        const char* name;
        satsim::AnswerMode mode;
        std::function<void()> mend;
    };
    const Case cases[] = {
        {"reply_lost_device_gone", satsim::AnswerMode::ReplyLostAndGone, [] { rig->simulator.replug(); }},
        {"document_damaged", satsim::AnswerMode::DocumentDamaged, [] { rig->simulator.setOptions({}); }},
    };
    ASSERT_NO_FATAL_FAILURE(openTheCounter());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        const std::size_t issuedBefore = rig->simulator.salesIssued();
        const std::size_t printedBefore = rig->printer.finishedConnections().size();
        const qint64 saleId = sellWithTheDevice(c.mode, 300);
        waitForTheRefusal();
        EXPECT_EQ(messageText(),
                  QStringLiteral("Erro/O SAT não respondeu; o cupom fiscal pode ter sido emitido."));
        EXPECT_EQ(messageReason(), QStringLiteral("Use EMITIR NFE para consultar antes de emitir de novo."));
        snap(QStringLiteral("may_be_issued_") + name);
        click(QStringLiteral("messageButton"));
        EXPECT_EQ(rig->simulator.salesIssued(), issuedBefore + 1);
        EXPECT_TRUE(appDataFileExists(sessionFile(saleId)));
        EXPECT_EQ(fetchSale(saleId).status, QStringLiteral("DONE"));
        EXPECT_EQ(rig->printer.finishedConnections().size(), printedBefore);

        c.mend();
        const std::size_t salesSent = saleRequestsAtTheDevice();
        ASSERT_NO_FATAL_FAILURE(openDetail(saleId));
        snap(QStringLiteral("detail_to_ask_") + name);
        click(QStringLiteral("saleFiscalButton"));
        ASSERT_EQ(receipts(printedBefore + 1).size(), printedBefore + 1);
        ASSERT_TRUE(waitForSnackbar(QStringLiteral("Cupom Fiscal impresso com sucesso.")));
        snap(QStringLiteral("issued_from_kept_session_") + name);
        expectIssued(saleId);
        EXPECT_EQ(saleRequestsAtTheDevice(), salesSent);
        EXPECT_EQ(rig->simulator.salesIssued(), issuedBefore + 1);
        scheduler.advance(4s); // the receipt's snackbar runs out
        ASSERT_TRUE(waitForTop(QStringLiteral("homePage")));
        openFromDrawer(QStringLiteral("drawerNovaVenda"));
    }
}

// The sale holds the counter while the device thinks: the window says so, and for how long at
// most, before the call starts, and it is what the window shows until the device answers.
TEST_F(SatWaitTest, TheWindowShowsWhatItWaitsForWhileTheDeviceHoldsTheSale) {
    ASSERT_NO_FATAL_FAILURE(openTheCounter());
    const std::size_t printedBefore = rig->printer.finishedConnections().size();
    satsim::SimulatorOptions thinking;
    thinking.replyDelay = 10min;
    const qint64 saleId = sellWithTheDevice(thinking);
    // The sale is fetched first: nothing has reached the device yet.
    std::future<QImage> shown = shownWhileTheDeviceThinks(rig->simulator.requests().size() + 1);
    ASSERT_EQ(receipts(printedBefore + 1).size(), printedBefore + 1);
    ASSERT_TRUE(waitForSnackbar(QStringLiteral("Cupom Fiscal impresso com sucesso.")));
    const QImage held = shown.get();
    ASSERT_FALSE(held.isNull());
    testsupport::saveScreenshot(held, QStringLiteral("sat_wait_issuing_while_the_device_thinks"));

    const QString issuing = QStringLiteral("Emitindo o cupom fiscal no SAT… (até 3 min)");
    window.navigator().showBlockingWait(issuing);
    auto* wait = find<QWidget>(QStringLiteral("waitDialog"));
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(testsupport::pixelsShownOtherwise(held, *wait), 0);
    window.navigator().endBlockingWait();
    expectIssued(saleId);
}

// A cancellation whose reply is lost: asked about the session, the device answers with the
// cancellation it made, which is recorded before the backend is told.
TEST_F(SatLostCancellationTest, TheCancellationTheDeviceMadeIsRecordedAndTheBackendTold) {
    ASSERT_NO_FATAL_FAILURE(openTheCounter());
    const std::size_t printedBefore = rig->printer.finishedConnections().size();
    const qint64 saleId = sellWithTheDevice(satsim::AnswerMode::Normal, 0);
    ASSERT_EQ(receipts(printedBefore + 1).size(), printedBefore + 1);
    ASSERT_TRUE(waitForSnackbar(QStringLiteral("Cupom Fiscal impresso com sucesso.")));
    scheduler.advance(4s);

    const std::size_t cancelledBefore = rig->simulator.cancellationsIssued();
    satsim::SimulatorOptions options;
    options.mode = satsim::AnswerMode::ReplyLost;
    rig->simulator.setOptions(options);
    ASSERT_NO_FATAL_FAILURE(cancelFromHistory(saleId, QStringLiteral("Cliente desistiu")));
    ASSERT_TRUE(waitForTop(QStringLiteral("successDialog"))) << messageText().toStdString();
    EXPECT_EQ(find<QLabel>(QStringLiteral("successText"))->text(),
              QStringLiteral("Venda cancelada com sucesso!"));
    snap(QStringLiteral("cancelled_reply_lost"));
    EXPECT_EQ(rig->simulator.cancellationsIssued(), cancelledBefore + 1);
    EXPECT_EQ(fetchSale(saleId).status, QStringLiteral("CANCELED"));
    EXPECT_NE(appDataFile("cancel_sale_" + std::to_string(saleId) + "_cfe.xml").find("<CFeCanc>"),
              std::string::npos);
    EXPECT_FALSE(appDataFileExists("cancel_sale_" + std::to_string(saleId) + "_sat_session.txt"));
}

} // namespace
