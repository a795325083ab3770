// A cancellation the SAT device made while the backend did not record it, through the window with
// the real library and the device simulator: the next cancellation finishes it at the backend
// alone, since the device refuses to cancel one CF-e twice, and the window's close waits for it.
#include "counter_day_fixture.h"

#include "core/controllers/counter_work.h"
#include "core/runtime/app_settings.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <QLabel>

namespace {

using namespace std::chrono_literals;
using testsupport::waitUntil;

class CancellationAtTheBackendTest : public counterday::CounterDayFixture {
protected:
    CancellationAtTheBackendTest() : CounterDayFixture(QStringLiteral("cancel_at_backend")) {}

    // A shampoo paid in cash, finished and issued on the device, its receipt printed; returns the
    // sale id.
    qint64 sellAndIssue() {
        const std::size_t printedBefore = rig->printer.finishedConnections().size();
        if (!payAShampoo())
            return 0;
        const qint64 saleId = finishAndIssue();
        EXPECT_EQ(receipts(printedBefore + 1).size(), printedBefore + 1);
        EXPECT_TRUE(waitForSnackbar(QStringLiteral("Cupom Fiscal impresso com sucesso.")));
        scheduler.advance(4s); // the snackbar runs out and the home page follows
        return saleId;
    }
    QString closeQuestion() const {
        auto* text = find<QLabel>(QStringLiteral("closeWhileBusyDialogQuestion"));
        return text ? text->text() : QString();
    }
};

TEST_F(CancellationAtTheBackendTest, TheNextCancellationTellsTheBackendAloneAndTheWindowWaitsForIt) {
    ASSERT_NO_FATAL_FAILURE(signIn(1));
    ASSERT_NO_FATAL_FAILURE(openCashier(QStringLiteral("15000")));
    const qint64 saleId = sellAndIssue();
    ASSERT_NE(saleId, 0);
    const std::string cancelPath = "/private/v1/pos/" + std::to_string(saleId);
    const std::size_t cancellationsBefore = cancellationsAtTheDevice();
    const std::size_t cancelledBefore = rig->simulator.cancellationsIssued();

    // The device cancels the CF-e; the backend's step fails with a 5xx, and the sale, looked up
    // once and again after the pause, is still not cancelled.
    session.backend().overrideRoute("DELETE", cancelPath,
                                    {500, "application/json", R"({"messages":"Erro interno"})"});
    ASSERT_NO_FATAL_FAILURE(cancelFromHistory(saleId, QStringLiteral("Desistiu")));
    ASSERT_TRUE(waitUntil(
        [&] { return requests("GET", "/private/v1/sales/" + std::to_string(saleId)).size() == 1; }));
    settle();
    scheduler.advance(AppSettings::requestDeadline());
    ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog"))) << topName().toStdString();
    EXPECT_EQ(messageText(),
              QStringLiteral("Atenção/A venda pode ter sido cancelada. Confira em Vendas antes "
                             "de cancelar de novo."));
    EXPECT_EQ(messageReason(), QStringLiteral("Erro interno; não foi possível conferir se a venda foi "
                                              "cancelada: o servidor ainda pode estar processando o pedido"));
    snap(QStringLiteral("backend_step_failed"));
    click(QStringLiteral("messageButton"));
    EXPECT_EQ(cancellationsAtTheDevice(), cancellationsBefore + 1);
    EXPECT_EQ(rig->simulator.cancellationsIssued(), cancelledBefore + 1);
    EXPECT_EQ(fetchSale(saleId).status, QStringLiteral("ISSUED"));
    const std::string kept = appDataFile("cancel_sale_" + std::to_string(saleId) + "_cfe.xml");
    EXPECT_NE(kept.find("<CFeCanc>"), std::string::npos);

    // The detail says which half is done.
    session.backend().clearOverrides();
    scheduler.advance(4s); // the history's refresh after a cancellation
    tap(QStringLiteral("viewSale%1").arg(saleId));
    ASSERT_TRUE(waitForTop(QStringLiteral("salesInfo")));
    auto* pending = find<QLabel>(QStringLiteral("saleCancelPending"));
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(pending->text(),
              QStringLiteral("Cupom fiscal já cancelado no SAT; o cancelamento da venda no "
                             "servidor está pendente. Cancele a venda de novo para concluí-lo."));
    snap(QStringLiteral("detail_cancel_pending"));
    click(QStringLiteral("closeSaleDetail"));

    // Cancelled again: the backend alone is told, and closing the window waits for its answer.
    const std::string heldCancel = cancelPath + "?reason_for_cancel=Desistiu";
    session.backend().hold(heldCancel);
    ASSERT_NO_FATAL_FAILURE(cancelFromHistory(saleId, QStringLiteral("Desistiu")));
    ASSERT_TRUE(waitUntil([&] { return requests("DELETE", cancelPath).size() == 2; }));
    EXPECT_FALSE(window.close());
    ASSERT_TRUE(waitForTop(QStringLiteral("closeWhileBusyDialog")));
    EXPECT_TRUE(closeQuestion().startsWith(
        QStringLiteral("A janela será fechada assim que terminar o cancelamento da venda.")))
        << closeQuestion().toStdString();
    snap(QStringLiteral("close_waits_for_the_backend"));
    session.backend().release(heldCancel);
    ASSERT_TRUE(waitUntil([&] { return !window.isVisible(); }));
    EXPECT_FALSE(CounterWork::instance().busy());
    EXPECT_EQ(cancellationsAtTheDevice(), cancellationsBefore + 1);
    const Sale sale = fetchSale(saleId);
    EXPECT_EQ(sale.status, QStringLiteral("CANCELED"));
    EXPECT_EQ(sale.reason_for_cancel, QStringLiteral("Desistiu"));
    EXPECT_EQ(appDataFile("cancel_sale_" + std::to_string(saleId) + "_cfe.xml"), kept);
}

} // namespace
