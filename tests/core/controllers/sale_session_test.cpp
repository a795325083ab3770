// A sale belongs to the session, company and page it was paid in: answered late (after "Sair" and
// another sign-in, or once the operator is on another page), it goes on under none of what came
// after.

#include "core/controllers/sales_controller.h"
#include "core/session/storage_service.h"
#include "support/fake_sat.h"
#include "support/print_qstring.h"
#include "support/sales_fixture.h"
#include "support/wait_until.h"

namespace {

using testsupport::waitUntil;

constexpr const char* kNextToken = "next-session-token";

class SaleSessionTest : public testsupport::SalesFixture {
protected:
    SaleSessionTest() {
        m_backend.withData([](standin::BackendData& data) {
            data.sessions[kNextToken] = standin::Session{2, 2};
        });
    }

    // "Sair", then another operator signs in to company `companyId`.
    void signOutAndInTo(qint64 companyId) {
        m_navigation.endSession();
        store::Box& box = StorageService::storage();
        box.write(StorageService::kAuthToken, QString::fromLatin1(kNextToken));
        box.write(StorageService::kCompanyId, companyId);
        box.write(StorageService::kCompany,
                  store::StoreValue::fromRecord(
                      Company::fromJson(m_backend.withData([companyId](standin::BackendData& data) {
                          return *standin::BackendData::byId(data.companies, companyId);
                      }))));
    }
    std::vector<standin::LoggedRequest> requestsTo(const std::string& method, const std::string& path) const {
        std::vector<standin::LoggedRequest> found;
        for (const standin::LoggedRequest& request : m_backend.requests())
            if (request.method == method && request.target.rfind(path, 0) == 0)
                found.push_back(request);
        return found;
    }

    testsupport::FakeSat m_sat{FAKE_SAT_FOLDER "/dlls/SAT_FAKE.so"};
    SalesController m_controller;
};

TEST_F(SaleSessionTest, ALateAnswerGoesOnUnderTheSessionAndCompanyTheSaleWasPaidIn) {
    enum class Held { SalesBefore, Answer };
    enum class Then { SignOutAndIn, AnotherPage };
    struct Case {
        const char* name;
        qint64 company; // the sale's: 1 in "SP" (its CF-e through the SAT device), 2 in "MG"
        Held held;      // the reading of the sales made before the post, or the post's answer
        Then then;
        std::optional<SalesController::PostOutcome> outcome;
        QStringList told; // after the sale's success
    };
    const QString kNotIssuedAfterSignOut = QStringLiteral(
        "failure: Erro / Cupom fiscal não emitido / a venda foi paga em uma sessão já encerrada; "
        "emita o cupom em Vendas, no detalhe da venda, entrando na empresa %1 / Fechar");
    const Case cases[] = {
        {"sales_before_then_sign_out",
         1,
         Held::SalesBefore,
         Then::SignOutAndIn,
         SalesController::PostOutcome::NotMade,
         {QStringLiteral("failure: Erro / Não foi possivel realizar a venda! / a sessão em que o pedido foi "
                         "feito foi encerrada antes do envio / Fechar")}},
        {"sp_answer_then_sign_out",
         1,
         Held::Answer,
         Then::SignOutAndIn,
         SalesController::PostOutcome::Made,
         {kNotIssuedAfterSignOut.arg(QStringLiteral("Quorvel Demo São Paulo"))}},
        {"mg_answer_then_sign_out",
         2,
         Held::Answer,
         Then::SignOutAndIn,
         SalesController::PostOutcome::Made,
         {kNotIssuedAfterSignOut.arg(QStringLiteral("Quorvel Demo Belo Horizonte"))}},
        {"mg_answer_on_another_page",
         2,
         Held::Answer,
         Then::AnotherPage,
         SalesController::PostOutcome::Made,
         {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        m_navigation.clear();
        m_printed.clear();
        m_backend.clearRequests();
        StorageService::storage().write(StorageService::kAuthToken, QStringLiteral("sales-test-token"));
        useCompany(each.company, {{"auto_issue", true}, {"sat_model", "FAKE"}, {"sat_activation_code", "1"}});
        const std::string satCalls = m_sat.lastCall();
        // The sales before the post are read by their numbers, from the last sale kept on.
        const qint64 newest =
            m_backend.withData([](standin::BackendData& data) { return data.nextSaleId - 1; });
        StorageService::storage().write(StorageService::kIdXml, newest);
        const std::string held = each.held == Held::SalesBefore
                                     ? "/private/v1/sales/" + std::to_string(newest + 1)
                                     : "/private/v1/pos";
        const std::string heldMethod = each.held == Held::SalesBefore ? "GET" : "POST";
        m_backend.hold(held);
        std::optional<SalesController::PostOutcome> outcome;
        m_controller.create(std::nullopt, 143.8, 145.7, 1.9, m_cashierId, 1, salePayments(), saleItems(),
                            [&outcome](SalesController::PostOutcome posted) { outcome = posted; });
        ASSERT_TRUE(waitUntil([&] { return !requestsTo(heldMethod, held).empty(); }));
        const std::size_t salesReadBeforeThePost = requestsTo("GET", "/private/v1/sales/").size();
        if (each.then == Then::SignOutAndIn)
            signOutAndInTo(each.company == 1 ? 2 : 1);
        else
            m_navigation.pageChanged();
        m_backend.release(held);
        ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
        settle();

        EXPECT_EQ(outcome, each.outcome);
        // Nothing of the sale went out under the next session's token or company.
        for (const standin::LoggedRequest& request : m_backend.requests()) {
            EXPECT_NE(request.header("Authorization"), kNextToken) << request.target;
            EXPECT_EQ(request.header("X-Company-Id"), std::to_string(each.company)) << request.target;
        }
        if (each.outcome == SalesController::PostOutcome::NotMade) {
            EXPECT_TRUE(requestsTo("POST", "/private/v1/pos").empty());
            EXPECT_EQ(m_navigation.events(), each.told);
            continue;
        }
        // Told over what shows, to be read; no page taken away.
        const qint64 saleId = StorageService::storage().read(StorageService::kIdXml).integer().value_or(0);
        QStringList told = each.told;
        told << QStringLiteral("success: Venda concluída com sucesso! (Venda nº %1, de R$\u00A0143,80, paga "
                               "anteriormente.) [OK]")
                    .arg(saleId);
        EXPECT_EQ(m_navigation.events().mid(0, told.size()), told);
        m_navigation.press(QStringLiteral("OK"));
        m_scheduler.advance(std::chrono::seconds(2));
        EXPECT_FALSE(m_navigation.shows(QStringLiteral("home: 0")));
        if (each.then == Then::SignOutAndIn) {
            // Its fiscal document is left for the sale's detail, in its own company.
            EXPECT_EQ(m_sat.lastCall(), satCalls);
            EXPECT_EQ(requestsTo("GET", "/private/v1/sales/").size(), salesReadBeforeThePost);
            EXPECT_TRUE(requestsTo("POST", "/private/v1/nfces").empty());
            EXPECT_TRUE(m_printed.isEmpty());
        } else {
            ASSERT_EQ(requestsTo("POST", "/private/v1/nfces").size(), 1u);
            ASSERT_EQ(m_printed.size(), 1);
            EXPECT_EQ(m_printed.first().id, saleId);
        }
    }
}

} // namespace
