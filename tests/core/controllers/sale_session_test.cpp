// A sale belongs to the session, company and page it was paid in, and a step of the counter to the
// one it was asked in: answered late (after "Sair" and another sign-in, or once the operator is on
// another page), it goes on under none of what came after.

#include "core/controllers/business_controllers.h"
#include "core/controllers/entries_controller.h"
#include "core/controllers/sales_controller.h"
#include "core/runtime/app_settings.h"
#include "core/session/storage_service.h"
#include "support/fake_sat.h"
#include "support/print_qstring.h"
#include "support/sales_fixture.h"
#include "support/wait_until.h"

namespace {

using testsupport::waitUntil;

constexpr const char* kNextToken = "next-session-token";
constexpr const char* kToken = "sales-test-token";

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
        StorageService::storage().write(StorageService::kAuthToken, QString::fromLatin1(kToken));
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

// One step of the counter, asked on a cashier the stand-in holds as `open` says: what it sends, and
// what the operator reads of it away from its page.
struct CounterStep {
    const char* name;
    bool cashierOpen; // before the step: the newest cashier open, or every cashier closed
    std::string method;
    std::string target; // "%1": the newest cashier's id
    std::function<void(qint64 cashierId)> ask;
    QString success;
    QString failure;
    QString mayHaveBeenMade; // empty: the step is not looked up; "%1": the newest cashier's id
    QString question;        // what its look-up checks
    QString what;            // "%1": the newest cashier's id
};

TEST_F(SaleSessionTest, ACounterStepAnsweredLateGoesOnUnderTheSessionAndCompanyItWasAskedIn) {
    CashierController cashier;
    EntriesController entries;
    // Whether a refused opening handed a cashier it found open to the page it was asked on.
    bool found = false;
    const QString company = QStringLiteral("na empresa Quorvel Demo São Paulo");
    const CounterStep steps[] = {
        {"opening", false, "POST", "/private/v1/cashiers",
         [&](qint64) { cashier.create(100.0, [&found](const QList<CheckCashier>&) { found = true; }); },
         QStringLiteral("Caixa aberto com sucesso!"),
         QStringLiteral("Não foi possivel abrir o caixa! Tente novamente!"),
         QStringLiteral("O caixa pode ter sido aberto. Confira em Caixas antes de abrir outro."),
         QStringLiteral("se o caixa foi aberto"),
         QStringLiteral("Abertura de caixa %1, com R$\u00A0100,00, pedida anteriormente.").arg(company)},
        {"opening_amount",
         true,
         "PUT",
         "/private/v1/cashiers/%1",
         [&](qint64 id) { cashier.newStartAmount(id, 120.0); },
         QStringLiteral("Valor de abertura alterado com sucesso!"),
         QStringLiteral("Não foi possivel alterar o valor de abertura! Tente novamente!"),
         {},
         {},
         QStringLiteral("Alteração do valor de abertura do caixa nº %1, ") + company +
             QStringLiteral(", para R$\u00A0120,00, pedida anteriormente.")},
        {"complement", true, "POST", "/private/v1/entries",
         [&](qint64 id) { entries.create(2, QString(), 30.0, QStringLiteral("C"), id); },
         QStringLiteral("Realizado com sucesso!"),
         QStringLiteral("Não foi possivel realizar! Tente novamente!"),
         QStringLiteral("O complemento de R$\u00A030,00 no caixa nº %1 pode ter sido realizado. Confira em "
                        "Lançamentos antes de realizar outro."),
         QStringLiteral("se o complemento foi realizado"),
         QStringLiteral("Complemento de R$\u00A030,00 no caixa nº %1, ") + company +
             QStringLiteral(", pedido anteriormente.")},
        {"expense", true, "POST", "/private/v1/entries",
         [&](qint64 id) { entries.create(3, QStringLiteral("Café"), 12.5, QString(), id); },
         QStringLiteral("Realizado com sucesso!"),
         QStringLiteral("Não foi possivel realizar! Tente novamente!"),
         QStringLiteral("A despesa de R$\u00A012,50 no caixa nº %1 pode ter sido lançada. Confira em "
                        "Lançamentos antes de lançar outra."),
         QStringLiteral("se a despesa foi lançada"),
         QStringLiteral("Despesa de R$\u00A012,50 no caixa nº %1, ") + company +
             QStringLiteral(", pedida anteriormente.")},
        {"pickup", true, "POST", "/private/v1/entries",
         [&](qint64 id) { entries.create(1, QString(), 50.0, QStringLiteral("D"), id); },
         QStringLiteral("Realizado com sucesso!"),
         QStringLiteral("Não foi possivel realizar! Tente novamente!"),
         QStringLiteral("A sangria de R$\u00A050,00 no caixa nº %1 pode ter sido realizada. Confira em "
                        "Lançamentos antes de realizar outra."),
         QStringLiteral("se a sangria foi realizada"),
         QStringLiteral("Sangria de R$\u00A050,00 no caixa nº %1, ") + company +
             QStringLiteral(", pedida anteriormente.")},
        {"closing", true, "DELETE", "/private/v1/cashiers?end_amount=90.0&deposit=10.0",
         [&](qint64 id) { cashier.closeCashier(10.0, 90.0, id); },
         QStringLiteral("Caixa fechado com sucesso!"),
         QStringLiteral("Não foi possivel fechar o caixa! Tente novamente!"),
         QStringLiteral("O caixa pode ter sido fechado. Confira em Caixas antes de fechar de novo."),
         QStringLiteral("se o caixa foi fechado"),
         QStringLiteral("Fechamento do caixa nº %1, ") + company +
             QStringLiteral(
                 ", com R$\u00A090,00 de fechamento e R$\u00A010,00 de depósito, pedido anteriormente.")},
        {"reopening",
         false,
         "GET",
         "/private/v1/cashiers/reopen",
         [&](qint64 id) { cashier.reopen(id); },
         QStringLiteral("Caixa reaberto com sucesso!"),
         QStringLiteral("Não foi possível reabrir o caixa."),
         {},
         {},
         QStringLiteral("Reabertura do caixa nº %1, ") + company + QStringLiteral(", pedida anteriormente.")},
    };
    enum class Road {
        AnsweredAfterSignIn,    // answered once another operator has signed in to another company
        AnsweredOnAnotherPage,  // answered once the operator has gone on to another page
        DeadlineAfterSignOut,   // its deadline passes once the operator has signed out: nothing more goes out
        SecondLookAfterSignOut, // looked up once before "Sair", and not again after it
        RefusedAfterSignIn,     // refused while a cashier is open, answered after a sign-in
    };
    struct Case {
        std::size_t step;
        Road road;
    };
    const Case cases[] = {
        {0, Road::AnsweredAfterSignIn},  {1, Road::AnsweredAfterSignIn},    {2, Road::AnsweredAfterSignIn},
        {3, Road::AnsweredAfterSignIn},  {4, Road::AnsweredAfterSignIn},    {5, Road::AnsweredAfterSignIn},
        {6, Road::AnsweredAfterSignIn},  {0, Road::AnsweredOnAnotherPage},  {0, Road::DeadlineAfterSignOut},
        {5, Road::DeadlineAfterSignOut}, {4, Road::DeadlineAfterSignOut},   {2, Road::DeadlineAfterSignOut},
        {3, Road::DeadlineAfterSignOut}, {0, Road::SecondLookAfterSignOut}, {0, Road::RefusedAfterSignIn},
    };
    const QString kNotSent =
        QStringLiteral("a sessão em que o pedido foi feito foi encerrada antes do envio");
    const QString kTimedOut = QStringLiteral("tempo esgotado sem resposta do servidor");
    for (const Case& each : cases) {
        const CounterStep& step = steps[each.step];
        SCOPED_TRACE(std::string(step.name) + " road " + std::to_string(static_cast<int>(each.road)));
        m_navigation.clear();
        StorageService::storage().write(StorageService::kAuthToken, QString::fromLatin1(kToken));
        useCompany(1);
        const bool open = step.cashierOpen || each.road == Road::RefusedAfterSignIn;
        const qint64 newest = m_backend.withData([open](standin::BackendData& data) {
            for (Json& each : data.cashiers)
                each["status"] = "CLOSED";
            const long long id = data.newId();
            data.cashiers.push_back(Json{{"id", id},
                                         {"status", open ? "OPEN" : "CLOSED"},
                                         {"opened_by", 1},
                                         {"start_amount", "100.00"},
                                         {"end_amount", nullptr},
                                         {"deposit", nullptr}});
            return id;
        });
        const std::string target = QString::fromStdString(step.target).arg(newest).toStdString();
        const QString what = step.what.arg(newest);
        m_backend.clearRequests();
        m_backend.hold(target);
        step.ask(newest);
        ASSERT_TRUE(waitUntil([&] { return !requestsTo(step.method, target).empty(); }));
        if (each.road == Road::SecondLookAfterSignOut) {
            // Past the deadline: looked up at once, as the session it was asked in, and not found.
            m_scheduler.advance(AppSettings::requestDeadline());
            ASSERT_TRUE(
                waitUntil([&] { return !requestsTo("GET", "/private/v1/cashiers/check_cashier").empty(); }));
            settle();
        }
        if (each.road == Road::AnsweredOnAnotherPage)
            m_navigation.pageChanged();
        else
            signOutAndInTo(2);
        const bool pastTheDeadline =
            each.road == Road::DeadlineAfterSignOut || each.road == Road::SecondLookAfterSignOut;
        if (pastTheDeadline)
            m_scheduler.advance(AppSettings::requestDeadline());
        else
            m_backend.release(target);
        ASSERT_TRUE(waitUntil([&] { return !m_navigation.events().isEmpty(); }));
        m_backend.release(target);
        settle();

        // Every request of the step went out as the session it was asked in; none once it had ended.
        for (const standin::LoggedRequest& request : m_backend.requests()) {
            EXPECT_EQ(request.header("Authorization"), kToken) << request.target;
            EXPECT_EQ(request.header("X-Company-Id"), "1") << request.target;
        }
        EXPECT_EQ(requestsTo("GET", "/private/v1/cashiers/check_cashier").size(),
                  each.road == Road::SecondLookAfterSignOut ? 1U : 0U);
        EXPECT_EQ(requestsTo(step.method, target).size(), 1U);
        // An entry's cashier's entries are read before it is sent, and never after "Sair".
        const std::string entriesRead = "/private/v1/cashiers/" + std::to_string(newest) + "/entries";
        EXPECT_EQ(requestsTo("GET", entriesRead).size(), target == "/private/v1/entries" ? 1U : 0U);
        // Told naming the step, over whatever shows, and no page taken away.
        QString told;
        if (each.road == Road::AnsweredAfterSignIn || each.road == Road::AnsweredOnAnotherPage)
            told = QStringLiteral("success: %1 (%2) [OK]").arg(step.success, what);
        else if (each.road == Road::RefusedAfterSignIn)
            told = QStringLiteral("failure: Erro / %1 (%2) / Já existe um caixa aberto / Fechar")
                       .arg(step.failure, what);
        else if (step.mayHaveBeenMade.isEmpty())
            told = QStringLiteral("failure: Erro / %1 (%2) / %3 / Fechar").arg(step.failure, what, kTimedOut);
        else
            told =
                QStringLiteral("failure: Atenção / %1 (%2) / %3; não foi possível conferir %4: %5 / Fechar")
                    .arg(step.mayHaveBeenMade.arg(newest), what, kTimedOut, step.question, kNotSent);
        EXPECT_EQ(m_navigation.events(), QStringList{told});
        if (told.startsWith(QStringLiteral("success:")))
            m_navigation.press(QStringLiteral("OK"));
        m_scheduler.advance(std::chrono::seconds(2));
        EXPECT_TRUE(m_navigation.events().filter(QStringLiteral("home:")).isEmpty());
        EXPECT_FALSE(found);
    }
}

} // namespace
