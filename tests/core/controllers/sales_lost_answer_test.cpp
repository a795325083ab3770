// A sale post whose answer is lost: the sale is made once, and the operator hears what happened.

#include "core/backend/api_service.h"
#include "core/controllers/sales_controller.h"
#include "core/records/sale.h"
#include "core/records/sale_identity.h"
#include "core/runtime/app_settings.h"
#include "core/session/storage_service.h"
#include "support/await_answer.h"
#include "support/failing_answers.h"
#include "support/lossy_proxy.h"
#include "support/print_qstring.h"
#include "support/sales_fixture.h"
#include "support/wait_until.h"

#include <QRegularExpression>

#include <optional>

namespace {

using namespace std::chrono_literals;
using Loss = testsupport::LossyProxy::Loss;
using testsupport::waitUntil;

// The sales controller with a loopback proxy between the client and the backend stand-in.
class SalesLostAnswerTest : public testsupport::SalesFixture {
protected:
    SalesLostAnswerTest() : m_proxy(m_backend.port()) {
        AppSettings::setOverride(AppSetting::BackendUrl, m_proxy.url());
        useCompany(2, {{"auto_issue", true}});
    }

    // Posts a sale; the outcome the controller tells lands in m_outcome.
    void create() {
        m_outcome.reset();
        m_controller.create(std::nullopt, 143.8, 145.7, 1.9, m_cashierId, 1, salePayments(), saleItems(),
                            [this](SalesController::PostOutcome outcome) { m_outcome = outcome; });
    }
    std::vector<qint64> salesOfTheCashier() {
        return m_backend.withData([this](standin::BackendData& data) {
            std::vector<qint64> ids;
            for (const Json& sale : data.sales)
                if (sale["cashier"]["id"] == m_cashierId)
                    ids.push_back(sale["id"].get<qint64>());
            return ids;
        });
    }
    std::string cashierSalesPath() const {
        return "/private/v1/cashiers/" + std::to_string(m_cashierId) + "/sales";
    }
    std::optional<qint64> lastSaleId() const {
        return StorageService::storage().read(StorageService::kIdXml).integer();
    }

    testsupport::LossyProxy m_proxy;
    SalesController m_controller;
    std::optional<SalesController::PostOutcome> m_outcome;
};

// Copies of one sale of the stand-in, numbered after it as sales made later; the stand-in serves
// every test of the program, so they go when the test ends.
class CopiedSales final {
public:
    CopiedSales(standin::BackendServer& backend, qint64 model, int count) : m_backend(backend) {
        m_backend.withData([&](standin::BackendData& data) {
            const Json original = *standin::BackendData::byId(data.sales, model);
            m_first = data.nextSaleId;
            for (int copy = 0; copy < count; ++copy) {
                Json same = original;
                same["id"] = data.newSaleId();
                data.sales.push_back(std::move(same));
            }
            m_last = data.nextSaleId - 1;
        });
    }
    ~CopiedSales() {
        m_backend.withData([this](standin::BackendData& data) {
            const auto copied = [this](const Json& sale) {
                return sale["id"].get<qint64>() >= m_first && sale["id"].get<qint64>() <= m_last;
            };
            data.sales.erase(std::remove_if(data.sales.begin(), data.sales.end(), copied), data.sales.end());
        });
    }
    CopiedSales(const CopiedSales&) = delete;
    CopiedSales& operator=(const CopiedSales&) = delete;

    qint64 last() const { return m_last; }

private:
    standin::BackendServer& m_backend;
    qint64 m_first = 0;
    qint64 m_last = 0;
};

const QString kSaleDone = QStringLiteral("success: Venda concluída com sucesso!");
// The backend's answer to a sale it made, in its own JSON but without the sale: looked up once.
const QByteArray kUnreadableAnswer = "HTTP/1.1 201 Created\r\nContent-Type: application/json\r\n"
                                     "Content-Length: 2\r\nConnection: close\r\n\r\n{}";
const QString kConnectionClosed = testsupport::kConnectionClosedReason;
const QString kNotChecked =
    QStringLiteral("; não foi possível conferir se a venda foi %1: erro interno do servidor \\(HTTP 500\\)");
// Looked up twice and not found, a sale whose request went out may still be under way.
const QString kStillUnderWay = QRegularExpression::escape(
    QStringLiteral("; não foi possível conferir se a venda foi registrada: o servidor ainda pode estar "
                   "processando o pedido"));

// A navigation event exactly as written.
QRegularExpression exactly(const QString& event) {
    return QRegularExpression(QRegularExpression::anchoredPattern(QRegularExpression::escape(event)));
}
// The dialog titled `title` of `text` whose reason matches `reasonPattern`.
QRegularExpression titled(const QString& title, const QString& text, const QString& reasonPattern) {
    return QRegularExpression(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(QStringLiteral("failure: %1 / %2 / ").arg(title, text)) + reasonPattern +
        QRegularExpression::escape(QStringLiteral(" / Fechar"))));
}
QRegularExpression warning(const QString& text, const QString& reasonPattern) {
    return titled(QStringLiteral("Atenção"), text, reasonPattern);
}
const QString kSaleFailed = QStringLiteral("Não foi possivel realizar a venda!");
const QString kMayHaveBeenMade =
    QStringLiteral("A venda pode ter sido registrada. Confira em Vendas antes de repetir.");

TEST_F(SalesLostAnswerTest, ASaleMadeOnceIsFinishedAndOneNeverMadeIsTheErrorWhateverTheAnswer) {
    using Outcome = SalesController::PostOutcome;
    struct Case {
        const char* name;
        std::optional<Loss> loss;
        bool salesCannotBeRead;
        bool made;
        QRegularExpression shown;
        Outcome outcome;
    };
    const Case cases[] = {
        {"answered", std::nullopt, false, true, exactly(kSaleDone), Outcome::Made},
        {"answer lost", Loss::Answer, false, true, exactly(kSaleDone), Outcome::Made},
        // The request went out whole before the connection closed: not found twice, the sale may
        // still have been in the making.
        {"request lost", Loss::Request, false, false,
         warning(kMayHaveBeenMade, kConnectionClosed + kStillUnderWay), Outcome::Unknown},
        // Made, but nothing tells: the operator is told it may have been, and where to check.
        {"answer lost, the sales neither listed nor read", Loss::Answer, true, true,
         warning(kMayHaveBeenMade, kConnectionClosed + kNotChecked.arg(QStringLiteral("registrada"))),
         Outcome::Unknown},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        m_scheduler.advance(5s); // the return home of the sale before
        m_navigation.clear();
        m_printed.clear();
        m_backend.clearOverrides();
        if (each.loss)
            m_proxy.lose("POST", "/private/v1/pos", *each.loss);
        if (each.salesCannotBeRead) {
            m_backend.overrideRoute("GET", cashierSalesPath(), {500, "text/html", "<html>erro</html>"});
            const qint64 next =
                m_backend.withData([](standin::BackendData& data) { return data.nextSaleId; });
            m_backend.overrideRoute("GET", "/private/v1/sales/" + std::to_string(next),
                                    {500, "text/html", "<html>erro</html>"});
        }
        const std::vector<qint64> before = salesOfTheCashier();
        const std::optional<qint64> lastKnown = lastSaleId();

        create();
        if (each.loss == Loss::Request) {
            settle();
            m_scheduler.advance(AppSettings::requestDeadline());
        }
        ASSERT_TRUE(waitUntil([&] { return !m_navigation.events().isEmpty(); }));
        EXPECT_TRUE(each.shown.match(m_navigation.events().first()).hasMatch())
            << m_navigation.events().first().toStdString();
        EXPECT_EQ(m_outcome, each.outcome);
        const std::vector<qint64> after = salesOfTheCashier();
        ASSERT_EQ(after.size(), before.size() + (each.made ? 1 : 0));
        if (m_navigation.events().first() == kSaleDone) {
            // The sale found is the answer: its fiscal document follows as after any other.
            EXPECT_EQ(lastSaleId(), after.back());
            ASSERT_TRUE(waitUntil([&] { return !m_printed.isEmpty(); }));
            EXPECT_EQ(m_printed.first().id, after.back());
        } else {
            EXPECT_EQ(lastSaleId(), lastKnown);
        }
    }
}

TEST_F(SalesLostAnswerTest, OnlyASaleOfThatContentNewerThanTheNewestBeforeThePostIsTakenForTheAnswer) {
    // The same sale made before, whatever this workstation keeps of it; then another
    // workstation's sale of other content on the same cashier.
    const qint64 earlier = postSale();
    ASSERT_TRUE(testsupport::await(ApiService::postSales(std::nullopt, 50.0, 50.0, 0.0, m_cashierId, 1,
                                                         Json::array({saleItems()[1]}),
                                                         Json::array({salePayments()[0]})))
                    .ok());
    struct Case {
        const char* name;
        Loss loss;
        std::optional<qint64> lastKnown; // "idXML"
        SalesController::PostOutcome outcome;
    };
    using Outcome = SalesController::PostOutcome;
    const Case cases[] = {
        {"request lost, the earlier sale known", Loss::Request, earlier, Outcome::Unknown},
        {"request lost, no sale known", Loss::Request, std::nullopt, Outcome::Unknown},
        {"answer lost, no sale known", Loss::Answer, std::nullopt, Outcome::Made},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        m_scheduler.advance(5s); // the return home of the sale before
        m_navigation.clear();
        StorageService::storage().write(StorageService::kIdXml,
                                        each.lastKnown ? store::StoreValue(*each.lastKnown) : nullptr);
        m_proxy.lose("POST", "/private/v1/pos", each.loss);
        create();
        if (each.outcome == Outcome::Unknown) {
            settle();
            m_scheduler.advance(AppSettings::requestDeadline());
        }
        ASSERT_TRUE(waitUntil([&] { return m_outcome.has_value(); }));
        EXPECT_EQ(m_outcome, each.outcome);
        if (each.outcome == Outcome::Made) {
            EXPECT_EQ(m_navigation.events().first(), kSaleDone);
            EXPECT_EQ(lastSaleId(), salesOfTheCashier().back());
            EXPECT_NE(lastSaleId(), earlier);
        } else {
            ASSERT_EQ(m_navigation.events().size(), 1);
            EXPECT_TRUE(warning(kMayHaveBeenMade, kConnectionClosed + kStillUnderWay)
                            .match(m_navigation.events().first())
                            .hasMatch())
                << m_navigation.events().first().toStdString();
            EXPECT_EQ(lastSaleId(), each.lastKnown);
        }
    }
}

// A look-up still to come when the operator signs out would go under the next operator's session:
// it is not sent, and the sale, whose request went out, may have been made.
TEST_F(SalesLostAnswerTest, ALookUpLeftWhenTheOperatorSignsOutIsNotSentAndTheSaleMayHaveBeenMade) {
    // What the sale asks of the sales made before and since it: by their numbers, or the list.
    const std::string listing = cashierSalesPath();
    const auto readings = [&] {
        return requestCount("GET", "/private/v1/sales/") + requestCount("GET", listing);
    };
    const int readBefore = readings();
    m_proxy.lose("POST", "/private/v1/pos", Loss::Request);
    create();
    settle(); // looked up once, not found: the second look waits for the pause
    const int readOnceLookedUp = readings();
    EXPECT_GT(readOnceLookedUp, readBefore);
    m_navigation.endSession();
    m_scheduler.advance(AppSettings::requestDeadline());
    ASSERT_TRUE(waitUntil([&] { return m_outcome.has_value(); }));

    EXPECT_EQ(*m_outcome, SalesController::PostOutcome::Unknown);
    EXPECT_EQ(readings(), readOnceLookedUp);
    ASSERT_EQ(m_navigation.events().size(), 1);
    EXPECT_TRUE(
        warning(kMayHaveBeenMade,
                kConnectionClosed + QRegularExpression::escape(QStringLiteral(
                                        "; não foi possível conferir se a venda foi registrada: a sessão "
                                        "em que o pedido foi feito foi encerrada antes do envio")))
            .match(m_navigation.events().first())
            .hasMatch())
        << m_navigation.events().first().toStdString();
}

// A busy cashier: its sales, each as long as one with its fiscal document, are past the answer cap
// together, so its list would be refused unread. This computer kept the last sale it made, and
// another workstation has sold since; a sale whose answer is lost is found among the sales made
// since, and told made, without the list.
TEST_F(SalesLostAnswerTest, ASaleOfACashierPastTheAnswerCapWhoseAnswerIsLostIsFoundMade) {
    const qint64 issued = postSale();
    ASSERT_TRUE(testsupport::await(ApiService::sendDanfe(issued)).ok());
    const CopiedSales earlier(m_backend, issued, 5000);
    const std::size_t listed = m_backend.withData([this](standin::BackendData& data) {
        Json sales = Json::array();
        for (const Json& sale : data.sales)
            if (sale["cashier"]["id"] == m_cashierId)
                sales.push_back(sale);
        return Json{{"content", sales}}.dump().size();
    });
    ASSERT_GT(listed, static_cast<std::size_t>(AppSettings::answerCap()));
    StorageService::storage().write(StorageService::kIdXml, earlier.last());
    ASSERT_TRUE(testsupport::await(ApiService::postSales(std::nullopt, 50.0, 50.0, 0.0, m_cashierId, 1,
                                                         Json::array({saleItems()[1]}),
                                                         Json::array({salePayments()[0]})))
                    .ok());
    const std::vector<qint64> before = salesOfTheCashier();

    m_proxy.lose("POST", "/private/v1/pos", Loss::Answer);
    create();
    ASSERT_TRUE(waitUntil([&] { return m_outcome.has_value(); }));
    EXPECT_EQ(m_outcome, SalesController::PostOutcome::Made);
    EXPECT_EQ(m_navigation.events().first(), kSaleDone);
    const std::vector<qint64> after = salesOfTheCashier();
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(lastSaleId(), after.back());
    ASSERT_TRUE(waitUntil([&] { return !m_printed.isEmpty(); }));
    EXPECT_EQ(m_printed.first().id, after.back());
    EXPECT_EQ(requestCount("GET", cashierSalesPath()), 0);
}

// The sales before a post are told by the numbers the backend gives them, read one by one from the
// last sale this computer kept: more sold since than are read so, and the cashier's list tells. A
// number without a sale (one the backend numbered and then refused) hides what is past it: a sale
// seen only past it is told as one that may have been made, neither made nor not made.
TEST_F(SalesLostAnswerTest, TheSalesBeforeAPostAreToldByTheirNumbersAndANumberWithoutASaleTellsNothing) {
    using Outcome = SalesController::PostOutcome;
    struct Case {
        const char* name;
        int copiesSoldSince; // of another workstation's sale, itself sold after the one kept
        bool numberWithoutSale;
        // none: the sale made, its answer the backend's JSON without the sale, which a single
        // look-up settles
        std::optional<Loss> loss;
        Outcome outcome;
        int listings; // of the cashier's sales
    };
    const Case cases[] = {
        {"more sold since the sale kept than are read one by one", 20, false, Loss::Answer, Outcome::Made, 1},
        {"a number without a sale before the one posted", 0, true, std::nullopt, Outcome::Unknown, 1},
    };
    const std::string cashierSales = cashierSalesPath();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        m_scheduler.advance(5s); // the return home of the sale before
        m_navigation.clear();
        const qint64 kept = postSale();
        StorageService::storage().write(StorageService::kIdXml, kept);
        const ApiResult<SaleIdentity> another = testsupport::await(
            ApiService::postSales(std::nullopt, 50.0, 50.0, 0.0, m_cashierId, 1,
                                  Json::array({saleItems()[1]}), Json::array({salePayments()[0]})));
        ASSERT_TRUE(another.ok());
        const CopiedSales soldSince(m_backend, another.value().id, each.copiesSoldSince);
        if (each.numberWithoutSale)
            m_backend.withData([](standin::BackendData& data) { return data.newSaleId(); });
        const std::vector<qint64> before = salesOfTheCashier();
        const int listedBefore = requestCount("GET", cashierSales);
        if (each.loss)
            m_proxy.lose("POST", "/private/v1/pos", *each.loss);
        else
            m_proxy.replaceAnswer("POST", "/private/v1/pos", kUnreadableAnswer);

        create();
        settle();
        if (!m_outcome) // not found at once: looked for again after the pause
            m_scheduler.advance(AppSettings::requestDeadline());
        ASSERT_TRUE(waitUntil([&] { return m_outcome.has_value(); }));
        EXPECT_EQ(m_outcome, each.outcome);
        const std::vector<qint64> after = salesOfTheCashier();
        ASSERT_EQ(after.size(), before.size() + 1);
        EXPECT_EQ(lastSaleId(), each.outcome == Outcome::Made ? after.back() : kept);
        EXPECT_EQ(requestCount("GET", cashierSales), listedBefore + each.listings);
        settle();
    }
}

// The last sale this computer made counts as what came before a post only while the backend's sale of
// that number is the one kept: a backend whose database was replaced numbers its sales afresh, and a
// sale made there, answered in the backend's own JSON without the sale, would be looked for past
// numbers the backend has not reached and told not made. The cashier's list decides then. A number
// an earlier version kept without its account passes for any sale the backend holds under it.
TEST_F(SalesLostAnswerTest, TheLastSaleNumberIsTrustedOnlyWhileTheBackendsSaleOfThatNumberIsTheOneKept) {
    enum class Kept { TheBackendsSale, AnotherSale, PastTheBackend };
    struct Case {
        const char* name;
        Kept kept;
        bool withItsAccount; // "lastSale" beside "idXML"
        bool listed;         // the cashier's sales were listed
    };
    const Case cases[] = {
        {"the backend's sale of that number", Kept::TheBackendsSale, true, false},
        {"another sale of that number", Kept::AnotherSale, true, true},
        {"a number past the backend's", Kept::PastTheBackend, true, true},
        {"a number kept without its account, of the backend's sale", Kept::TheBackendsSale, false, false},
        {"a number kept without its account, past the backend's", Kept::PastTheBackend, false, true},
    };
    const std::string cashierSales = cashierSalesPath();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        m_scheduler.advance(5s); // the return home of the sale before
        m_navigation.clear();
        SaleIdentity account = *SaleIdentity::of(fetchSale(postSale()));
        if (each.kept == Kept::AnotherSale)
            account.createdAt = QDateTime(QDate(2020, 1, 2), QTime(8, 0), Qt::LocalTime);
        if (each.kept == Kept::PastTheBackend)
            account.id =
                m_backend.withData([](standin::BackendData& data) { return data.nextSaleId; }) + 1000;
        StorageService::storage().writeAll(
            {{QString(StorageService::kIdXml), store::StoreValue(account.id)},
             {QString(StorageService::kLastSale),
              each.withItsAccount ? store::StoreValue::fromJson(account.toJson()) : store::StoreValue()}});
        const int listedBefore = requestCount("GET", cashierSales);
        m_proxy.replaceAnswer("POST", "/private/v1/pos", kUnreadableAnswer);

        create();
        ASSERT_TRUE(waitUntil([&] { return m_outcome.has_value(); }));
        EXPECT_EQ(m_outcome, SalesController::PostOutcome::Made);
        const std::vector<qint64> after = salesOfTheCashier();
        EXPECT_EQ(lastSaleId(), after.back());
        EXPECT_EQ(requestCount("GET", cashierSales) > listedBefore, each.listed);
        // The sale made is now the one kept, with its account.
        const SaleIdentity made = *SaleIdentity::of(fetchSale(after.back()));
        EXPECT_EQ(
            SaleIdentity::fromJson(StorageService::storage().read(StorageService::kLastSale).toJson<Json>()),
            made);
        settle();
    }
}

TEST_F(SalesLostAnswerTest, ACancellationLeftWithoutAnswerIsToldAsTheSaleShowsIt) {
    struct Case {
        const char* name;
        Loss loss;
        bool saleFetchFails;
        QRegularExpression shown;
        const char* status;
    };
    const QString mayBeCancelled =
        QStringLiteral("A venda pode ter sido cancelada. Confira em Vendas antes de cancelar de novo.");
    const QString stillUnderWay = QRegularExpression::escape(
        QStringLiteral("; não foi possível conferir se a venda foi cancelada: o servidor ainda pode estar "
                       "processando o pedido"));
    const Case cases[] = {
        {"answer lost", Loss::Answer, false, exactly(QStringLiteral("success: Venda cancelada com sucesso!")),
         "CANCELED"},
        // The request went out whole before the connection closed: the sale still not cancelled
        // after the pause, the backend may yet be cancelling it.
        {"request lost", Loss::Request, false, warning(mayBeCancelled, kConnectionClosed + stillUnderWay),
         "DONE"},
        // Cancelled, but nothing tells: the operator is told it may have been, and where to look.
        {"answer lost, the sale not fetched", Loss::Answer, true,
         warning(mayBeCancelled, kConnectionClosed + kNotChecked.arg(QStringLiteral("cancelada"))),
         "CANCELED"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Sale sale = fetchSale(postSale());
        m_scheduler.advance(2s); // the success dialog of the case before closes
        m_navigation.clear();
        m_proxy.lose("DELETE", "/private/v1/pos/" + std::to_string(*sale.id), each.loss);
        if (each.saleFetchFails)
            m_backend.overrideRoute("GET", "/private/v1/sales/" + std::to_string(*sale.id),
                                    {500, "text/html", "<html>erro</html>"});
        m_controller.cancelSale(sale, QStringLiteral("Cliente desistiu"));
        if (each.loss == Loss::Request) {
            settle();
            m_scheduler.advance(AppSettings::requestDeadline());
        }
        ASSERT_TRUE(waitUntil([&] { return !m_navigation.events().isEmpty(); }));
        EXPECT_TRUE(each.shown.match(m_navigation.events().first()).hasMatch())
            << m_navigation.events().first().toStdString();
        m_backend.clearOverrides();
        EXPECT_EQ(fetchSale(*sale.id).status, QString::fromUtf8(each.status));
        EXPECT_EQ(requestCount("DELETE", "/private/v1/pos/" + std::to_string(*sale.id)),
                  each.loss == Loss::Answer ? 1 : 0);
    }
}

} // namespace
