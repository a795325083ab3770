#pragma once

#include "app/navigator.h"
#include "app/views/sales/sales_page.h"
#include "core/controllers/counter_work.h"
#include "core/controllers/sales_controller.h"
#include "core/records/sale.h"
#include "core/runtime/app_settings.h"
#include "core/session/storage_service.h"
#include "support/lossy_proxy.h"
#include "support/screen_fixture.h"
#include "support/screenshot.h"
#include "support/wait_until.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// The window signed in on company 2 ("MG", issuing at once), with an open cashier, a loopback
// proxy between the application and the backend stand-in, and a recording fiscal printer: a sale
// is finished from the payment dialog and what the proxy does to its post decides the rest.
class SalePostFixture : public ScreenFixture {
protected:
    static inline const std::string kPosPath = "/private/v1/pos";

    SalePostFixture() : m_cashier(openCashier()), m_proxy(session.backend().port()) {
        window.resize(1440, 900);
        useCompany(2, {{"auto_issue", true}});
        SalesController::setFiscalReceiptPrinter([this](const Sale& sale) { m_printed.push_back(sale); });
        AppSettings::setOverride(AppSetting::BackendUrl, m_proxy.url());
    }
    ~SalePostFixture() override { SalesController::setFiscalReceiptPrinter(nullptr); }
    void TearDown() override {
        // Work left under way would hold the next test's window open.
        // A sale's outcome is all shown once the new sales page after its success is there.
        m_proxy.releaseHeld();
        EXPECT_TRUE(waitUntil([&] {
            scheduler.advance(std::chrono::seconds(2));
            return !CounterWork::instance().busy();
        })) << CounterWork::instance().current().toStdString();
    }

    // A new sales page (m_page) with a haircut and a shampoo paid in cash, up to "Finalizar venda".
    void readyToFinish() {
        window.navigator().replaceAllWithHome(0);
        m_page = shownSalesPage();
        ASSERT_NE(m_page, nullptr);
        tap(QStringLiteral("serviceCard0"));
        tap(QStringLiteral("productCard0"));
        ASSERT_NO_FATAL_FAILURE(payInCash());
    }
    // "Realizar Pagamento" on the page showing, and the whole due paid in cash, up to "Finalizar venda".
    void payInCash() {
        click(QStringLiteral("payButton"));
        ASSERT_TRUE(waitForTop(QStringLiteral("salesModal")));
        ASSERT_TRUE(
            waitUntil([&] { return find<QAbstractButton>(QStringLiteral("paymentMethod1")) != nullptr; }));
        click(QStringLiteral("paymentMethod1"));
    }
    // Reads the success of a sale answered once the operator had left its page ("OK") and, when the
    // operator signed out since, that its fiscal document was not issued.
    void readTheLateSuccess(bool signedOutSince) {
        ASSERT_EQ(topName(), QStringLiteral("successDialog"));
        click(QStringLiteral("saleDoneReadButton"));
        if (!signedOutSince)
            return;
        EXPECT_TRUE(messageText().startsWith(QStringLiteral("Erro/Cupom fiscal não emitido")));
        click(QStringLiteral("messageButton"));
    }
    // Finishes the sale ready on the page; its answer is held until released.
    void finishHeld() {
        m_proxy.lose("POST", kPosPath, LossyProxy::Loss::Held);
        click(QStringLiteral("finishSaleButton"));
        ASSERT_TRUE(waitUntil([&] { return m_proxy.held() == 1; }));
    }
    // The text of the "Aguarde" dialog of that name showing, or "".
    QString putOffQuestion(const QString& dialogName) const {
        auto* text = find<QLabel>(dialogName + QStringLiteral("Question"));
        return text ? text->text() : QString();
    }
    std::size_t salesOfTheCashier() {
        return session.backend().withData([this](standin::BackendData& data) {
            std::size_t count = 0;
            for (const Json& sale : data.sales)
                count += sale["cashier"]["id"] == m_cashier;
            return count;
        });
    }
    std::size_t salePostsReceived() const {
        return std::count(m_proxy.received().begin(), m_proxy.received().end(), "POST " + kPosPath);
    }
    // The requests that reached the proxy after the first `count`, as "METHOD target".
    std::vector<std::string> receivedAfter(std::size_t count) const {
        return {m_proxy.received().begin() + static_cast<std::ptrdiff_t>(count), m_proxy.received().end()};
    }
    // A sale post that may still be under way was looked up once and not found: the look-up is
    // answered and acted on, then the pause before the second look runs out.
    void lookAgainAfterThePause() {
        settle();
        scheduler.advance(AppSettings::requestDeadline());
    }
    static constexpr int kTheList = 0;
    // The requests of a sale's look-ups, in order, from what each asks: kTheList, the cashier's
    // list, or n (from 1), the sale numbered n after `newestBefore`, the newest before the post.
    std::vector<std::string> lookUps(const std::vector<int>& asked, qint64 newestBefore) const {
        std::vector<std::string> requests;
        for (const int each : asked)
            requests.push_back(each == kTheList
                                   ? "GET " + cashierSalesPath()
                                   : "GET /private/v1/sales/" + std::to_string(newestBefore + each));
        return requests;
    }
    // The requests after the sale's post among those after the first `count`, at most `most` of them.
    std::vector<std::string> askedAfterThePost(std::size_t count, std::size_t most) const {
        const std::vector<std::string> received = receivedAfter(count);
        const auto posted = std::find(received.begin(), received.end(), "POST " + kPosPath);
        std::vector<std::string> asked(posted == received.end() ? posted : posted + 1, received.end());
        asked.resize(std::min(asked.size(), most));
        return asked;
    }
    std::optional<qint64> lastSaleId() const {
        return StorageService::storage().read(StorageService::kIdXml).integer();
    }
    // The number the stand-in gives the next sale made.
    qint64 nextSaleId() {
        return session.backend().withData([](standin::BackendData& data) { return data.nextSaleId; });
    }
    std::string cashierSalesPath() const {
        return "/private/v1/cashiers/" + std::to_string(m_cashier) + "/sales";
    }
    bool payButtonEnabled() const {
        auto* button = find<QAbstractButton>(QStringLiteral("payButton"));
        return button && button->isEnabled();
    }
    QString saleStatus() const {
        auto* status = find<QLabel>(QStringLiteral("saleStatusText"));
        return status ? status->text() : QString();
    }
    // Whether "Realizar Pagamento", pressed now, opens the payment dialog.
    bool paysAgain() {
        if (auto* button = find<QAbstractButton>(QStringLiteral("payButton")))
            QTest::mouseClick(button, Qt::LeftButton);
        return topName() == QStringLiteral("salesModal");
    }

    const qint64 m_cashier;
    LossyProxy m_proxy;
    QList<Sale> m_printed;
    sales::SalesPage* m_page = nullptr;
};

} // namespace testsupport
