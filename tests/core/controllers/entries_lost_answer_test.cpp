// A cash entry (a pickup, a complement, an expense) whose answer does not tell what the backend
// did: it is looked for among the cashier's entries, told made once found and otherwise as one
// that may have been made; and another like it is sent only once the operator, told what the
// cashier's entries show of the first, confirms.

#include "core/controllers/entries_controller.h"
#include "core/controllers/entry_step.h"
#include "core/runtime/app_settings.h"
#include "support/lossy_proxy.h"
#include "support/print_qstring.h"
#include "support/sales_fixture.h"
#include "support/wait_until.h"

#include <QRegularExpression>

namespace {

using namespace std::chrono_literals;
using Loss = testsupport::LossyProxy::Loss;
using testsupport::waitUntil;

const std::string kEntriesPath = "/private/v1/entries";
// A web server's page in place of the backend's JSON, as a front answers for the backend.
const QByteArray kPageOf(int status) {
    const QByteArray page = "<html><h1>Erro</h1></html>";
    return "HTTP/1.1 " + QByteArray::number(status) +
           " Erro\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(page.size()) +
           "\r\nConnection: close\r\n\r\n" + page;
}

const QString kSuccess = QStringLiteral("success: Realizado com sucesso!");
// The backend's 201 with nothing in it: the new entry's id is not known.
const QByteArray kBareCreated = "HTTP/1.1 201 Created\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

struct Kind {
    const char* name;
    qint64 category;
    QString operation;
    QString mayHaveBeenMade; // "%1": the cashier's id
    QString question;
    QString notSeenYet; // the first one, not listed when another is asked for
    QString foundMade;  // the first one, listed
    QString keep;
    QString repeat;
};

// How the first entry's request fares.
enum class Road {
    AnswerLost,       // made, and its answer lost with the connection: found
    PageForAnAnswer,  // made, and a web server's 404 page in place of its answer: found
    Late,             // held before the backend past the deadline, made later
    GatewayAnswers,   // a gateway's 502 at once while the request is held before the backend
    RefusedByBackend, // the backend's own 422, in its words
};

class EntriesLostAnswerTest : public testsupport::SalesFixture {
protected:
    EntriesLostAnswerTest() : m_proxy(m_backend.port()) {
        AppSettings::setOverride(AppSetting::BackendUrl, m_proxy.url());
        useCompany(1);
    }

    // The entries of the cashier of `operation` and `amount` the backend holds.
    std::size_t held(const QString& operation, const std::string& amount) {
        return m_backend.withData([&](standin::BackendData& data) {
            std::size_t count = 0;
            for (const Json& entry : data.entries)
                count += entry["cashier_id"] == m_cashierId &&
                         entry["operation"] == operation.toStdString() && entry["amount"] == amount;
            return count;
        });
    }
    std::string entriesReadPath() const {
        return "/private/v1/cashiers/" + std::to_string(m_cashierId) + "/entries";
    }
    // Waits for what is told next, and returns it; `shownNext` while a request is held.
    QString shownNext() {
        const qsizetype before = m_navigation.events().size();
        EXPECT_TRUE(waitUntil([&] { return m_navigation.events().size() > before; }));
        return m_navigation.events().size() > before ? m_navigation.events().at(before) : QString();
    }
    QString toldNext() {
        const QString told = shownNext();
        settle();
        return told;
    }

    testsupport::LossyProxy m_proxy;
    EntriesController m_entries;
};

TEST_F(EntriesLostAnswerTest, AnEntryIsToldAsTheCashiersEntriesShowItAndAnotherLikeItWaitsForTheOperator) {
    const Kind pickup{
        "pickup",
        1,
        QStringLiteral("D"),
        QStringLiteral("A sangria de R$\u00A0%2 no caixa nº %1 pode ter sido realizada. Confira em "
                       "Lançamentos antes de realizar outra."),
        QStringLiteral("se a sangria foi realizada"),
        QStringLiteral("A sangria de R$\u00A0%2 pedida anteriormente no caixa nº %1 ainda não aparece "
                       "nos lançamentos do caixa, mas pode estar sendo realizada. Realizar outra agora "
                       "pode duplicar o lançamento."),
        QStringLiteral("A sangria de R$\u00A0%2 pedida anteriormente no caixa nº %1 foi realizada: está "
                       "nos lançamentos do caixa."),
        QStringLiteral("Não realizar"),
        QStringLiteral("Realizar outra")};
    const Kind complement{
        "complement",
        2,
        QStringLiteral("C"),
        QStringLiteral("O complemento de R$\u00A0%2 no caixa nº %1 pode ter sido realizado. Confira "
                       "em Lançamentos antes de realizar outro."),
        QStringLiteral("se o complemento foi realizado"),
        QStringLiteral("O complemento de R$\u00A0%2 pedido anteriormente no caixa nº %1 ainda não "
                       "aparece nos lançamentos do caixa, mas pode estar sendo realizado. Realizar "
                       "outro agora pode duplicar o lançamento."),
        QStringLiteral("O complemento de R$\u00A0%2 pedido anteriormente no caixa nº %1 foi "
                       "realizado: está nos lançamentos do caixa."),
        QStringLiteral("Não realizar"),
        QStringLiteral("Realizar outro")};
    const Kind expense{
        "expense",
        3,
        QString(),
        QStringLiteral("A despesa de R$\u00A0%2 no caixa nº %1 pode ter sido lançada. Confira em "
                       "Lançamentos antes de lançar outra."),
        QStringLiteral("se a despesa foi lançada"),
        QStringLiteral("A despesa de R$\u00A0%2 pedida anteriormente no caixa nº %1 ainda não aparece "
                       "nos lançamentos do caixa, mas pode estar sendo lançada. Lançar outra agora "
                       "pode duplicar o lançamento."),
        QStringLiteral("A despesa de R$\u00A0%2 pedida anteriormente no caixa nº %1 foi lançada: está "
                       "nos lançamentos do caixa."),
        QStringLiteral("Não lançar"),
        QStringLiteral("Lançar outra")};
    struct Case {
        const Kind& kind;
        Road road;
        double amount; // one of its own in each case: the entries of the cases before stay
        const char* amountText;
        const char* reason;      // under what the operator reads; none under a success
        bool confirmRepeat;      // the operator, asked about another like it, sends it all the same
        bool madeBefore = false; // one of that kind and amount was made on the cashier earlier
    };
    const Case cases[] = {
        {pickup, Road::AnswerLost, 21.0, "21.00", nullptr, false},
        {complement, Road::PageForAnAnswer, 22.0, "22.00", nullptr, false},
        {complement, Road::Late, 23.5, "23.50", "tempo esgotado sem resposta do servidor", false},
        {expense, Road::GatewayAnswers, 24.0, "24.00", "erro interno do servidor (HTTP 502)", true},
        {pickup, Road::RefusedByBackend, 25.0, "25.00", "Fechado para sangrias", false},
        {pickup, Road::Late, 26.0, "26.00", "tempo esgotado sem resposta do servidor", false, true},
    };
    for (const Case& each : cases) {
        const QString amount =
            QString::fromLatin1(each.amountText).replace(QLatin1Char('.'), QLatin1Char(','));
        const auto text = [&](const QString& pattern) {
            return QString(pattern)
                .replace(QStringLiteral("%1"), QString::number(m_cashierId))
                .replace(QStringLiteral("%2"), amount);
        };
        SCOPED_TRACE(std::string(each.kind.name) + " " + each.amountText);
        m_scheduler.advance(2s); // the success dialog of the case before closes
        m_navigation.clear();
        m_backend.clearOverrides();
        m_backend.clearRequests();
        m_proxy.clear();
        switch (each.road) {
        case Road::AnswerLost:
            m_proxy.lose("POST", kEntriesPath, Loss::Answer);
            break;
        case Road::PageForAnAnswer:
            m_proxy.replaceAnswer("POST", kEntriesPath, kPageOf(404));
            break;
        case Road::Late:
            m_proxy.lose("POST", kEntriesPath, Loss::RequestHeld);
            break;
        case Road::GatewayAnswers:
            m_proxy.answerThenHold("POST", kEntriesPath, kPageOf(502));
            break;
        case Road::RefusedByBackend:
            m_backend.overrideRoute("POST", kEntriesPath,
                                    {422, "application/json", R"({"messages":"Fechado para sangrias"})"});
            break;
        }
        if (each.madeBefore)
            m_backend.withData([&](standin::BackendData& data) {
                data.entries.push_back({{"id", data.newId()},
                                        {"category_id", each.kind.category},
                                        {"cashier_id", m_cashierId},
                                        {"amount", each.amountText},
                                        {"description", ""},
                                        {"operation", each.kind.operation.toStdString()},
                                        {"created_by", {{"id", 1}, {"name", "Operador Demo"}}},
                                        {"created_at", "2024-05-17T09:00:00.000-03:00"}});
            });
        const std::size_t heldBefore = held(each.kind.operation, each.amountText);
        const auto ask = [&] {
            m_entries.create(each.kind.category, QString(), each.amount, each.kind.operation, m_cashierId);
        };

        ask();
        if (each.road == Road::Late) {
            ASSERT_TRUE(waitUntil([&] { return m_proxy.held() == 1; }));
            m_scheduler.advance(AppSettings::requestDeadline());
        }
        const bool refused = each.road == Road::RefusedByBackend;
        const bool unsettled = each.reason && !refused;
        QString told = kSuccess;
        if (refused)
            told = QStringLiteral("failure: Erro / Não foi possivel realizar! Tente novamente! / %1 / Fechar")
                       .arg(QString::fromUtf8(each.reason));
        else if (unsettled)
            told =
                QStringLiteral(
                    "failure: Atenção / %1 / %2; não foi possível conferir %3: o servidor ainda pode "
                    "estar processando o pedido / Fechar")
                    .arg(text(each.kind.mayHaveBeenMade), QString::fromUtf8(each.reason), each.kind.question);
        EXPECT_EQ(toldNext(), told);
        // Read once before it is sent, and once more when its answer does not tell; a refusal tells.
        EXPECT_EQ(requestCount("GET", entriesReadPath()), refused ? 1 : 2);

        // Another like it, asked for while the first may still land: the cashier's entries are
        // read first, and nothing is sent until the operator answers.
        m_navigation.clear();
        m_backend.clearRequests();
        ask();
        if (!unsettled) {
            // The first one's outcome is known: nothing to ask.
            EXPECT_EQ(toldNext(), told);
            EXPECT_EQ(requestCount("POST", kEntriesPath), 1);
            continue;
        }
        EXPECT_EQ(toldNext(), QStringLiteral("question: Atenção / %1 [%2, %3]")
                                  .arg(text(each.kind.notSeenYet), each.kind.keep, each.kind.repeat));
        EXPECT_EQ(requestCount("POST", kEntriesPath), 0);
        if (each.confirmRepeat) {
            // The operator sends it all the same: two are made, as the operator chose.
            m_navigation.press(each.kind.repeat);
            EXPECT_EQ(toldNext(), kSuccess);
            EXPECT_EQ(m_proxy.releaseHeld(), 1);
            ASSERT_TRUE(
                waitUntil([&] { return held(each.kind.operation, each.amountText) == heldBefore + 2; }));
            continue;
        }
        // The operator follows what the screen says; the first lands, and a third asked for is told
        // it was made.
        m_navigation.press(each.kind.keep);
        EXPECT_EQ(m_proxy.releaseHeld(), 1);
        ASSERT_TRUE(waitUntil([&] { return held(each.kind.operation, each.amountText) == heldBefore + 1; }));
        m_navigation.clear();
        ask();
        EXPECT_EQ(toldNext(), QStringLiteral("question: Atenção / %1 [%2, %3]")
                                  .arg(text(each.kind.foundMade), each.kind.keep, each.kind.repeat));
        m_navigation.press(each.kind.keep);
        settle();
        EXPECT_EQ(requestCount("POST", kEntriesPath), 1); // the first one's, held until now
        EXPECT_EQ(held(each.kind.operation, each.amountText), heldBefore + 1);
    }
}

// The first entry's answer never comes (its request held before the backend, then dropped, or made
// and its answer dropped) while another of its kind and amount is made on the cashier: by this
// window, of another category or sent again by the operator, or by someone else. The first is told
// made only when the cashier's entries list more new ones like it than those others can account for.
TEST_F(EntriesLostAnswerTest, AnEntryWhoseAnswerIsLostIsNotTakenForAnotherMadeMeanwhile) {
    enum class Meanwhile {
        OwnOfAnotherCategory,    // this window's, asked with another category: sent at once
        OthersOfAnotherCategory, // another workstation's, of another category
        SentAgain,               // asked again, and sent all the same with "Realizar outra"
    };
    struct Case {
        const char* name;
        QString operation;
        qint64 category;
        std::optional<QString> categoryName; // none: a pickup's, which the screen does not name
        Meanwhile meanwhile;
        bool secondAnswersWithItsId; // otherwise its answer carries nothing: a bare 201
        bool firstMade;              // made, its answer dropped; otherwise never made
        double amount;
        const char* amountText;
        // A new one like the first is listed, but nothing tells it from the second; otherwise none
        // new is.
        bool indistinct = false;
    };
    const QString kExpenseName = QStringLiteral("Despesas gerais");
    const Case cases[] = {
        {"own expense of another category", EntryStep::kExpense, 3, kExpenseName,
         Meanwhile::OwnOfAnotherCategory, true, false, 12.5, "12.50"},
        {"someone else's expense of another category", EntryStep::kExpense, 3, kExpenseName,
         Meanwhile::OthersOfAnotherCategory, true, false, 13.5, "13.50"},
        {"pickup sent again", EntryStep::kPickup, 1, std::nullopt, Meanwhile::SentAgain, true, false, 14.5,
         "14.50"},
        {"pickup sent again, answered without its id", EntryStep::kPickup, 1, std::nullopt,
         Meanwhile::SentAgain, false, false, 15.5, "15.50", true},
        {"own pickup of another category, answered without its id", EntryStep::kPickup, 1, std::nullopt,
         Meanwhile::OwnOfAnotherCategory, false, false, 16.5, "16.50", true},
        {"the same with the first made", EntryStep::kPickup, 1, std::nullopt, Meanwhile::OwnOfAnotherCategory,
         false, true, 17.5, "17.50"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const bool expense = each.operation.isEmpty();
        m_scheduler.advance(2s); // the success dialog of the case before closes
        m_navigation.clear();
        m_proxy.clear();
        const std::size_t heldBefore = held(each.operation, each.amountText);
        const auto ask = [&](qint64 category, const std::optional<QString>& name) {
            m_entries.create(category, QString(), each.amount, each.operation, m_cashierId, name);
        };

        m_proxy.lose("POST", kEntriesPath, each.firstMade ? Loss::Held : Loss::RequestHeld);
        ask(each.category, each.categoryName);
        ASSERT_TRUE(waitUntil([&] { return m_proxy.held() == 1; }));
        if (!each.secondAnswersWithItsId)
            m_proxy.replaceAnswer("POST", kEntriesPath, kBareCreated);
        switch (each.meanwhile) {
        case Meanwhile::OwnOfAnotherCategory:
            ask(5, expense ? std::optional(QStringLiteral("Fornecedores")) : std::nullopt);
            EXPECT_EQ(shownNext(), kSuccess);
            break;
        case Meanwhile::OthersOfAnotherCategory:
            m_backend.withData([&](standin::BackendData& data) {
                data.entries.push_back({{"id", data.newId()},
                                        {"category_id", 5},
                                        {"cashier_id", m_cashierId},
                                        {"amount", each.amountText},
                                        {"description", ""},
                                        {"operation", each.operation.toStdString()},
                                        {"created_by", {{"id", 2}, {"name", "Outro Operador"}}},
                                        {"created_at", "2024-05-17T09:00:00.000-03:00"}});
            });
            break;
        case Meanwhile::SentAgain:
            ask(each.category, each.categoryName);
            EXPECT_TRUE(shownNext().startsWith(QStringLiteral("question: Atenção / A sangria")));
            m_navigation.press(QStringLiteral("Realizar outra"));
            EXPECT_EQ(shownNext(), kSuccess);
            break;
        }
        ASSERT_EQ(held(each.operation, each.amountText), heldBefore + (each.firstMade ? 2 : 1));

        m_navigation.clear();
        EXPECT_EQ(m_proxy.dropHeld(), 1);
        const QString told = toldNext();
        if (each.firstMade) {
            EXPECT_EQ(told, kSuccess);
            continue;
        }
        const QString mayHaveBeenMade =
            expense ? QStringLiteral("A despesa de R$\u00A0%1 no caixa nº %2 pode ter sido lançada.")
                    : QStringLiteral("A sangria de R$\u00A0%1 no caixa nº %2 pode ter sido realizada.");
        EXPECT_TRUE(told.startsWith(
            QStringLiteral("failure: Atenção / ") +
            mayHaveBeenMade
                .arg(QString::fromLatin1(each.amountText).replace(QLatin1Char('.'), QLatin1Char(',')))
                .arg(m_cashierId)))
            << told.toStdString();
        EXPECT_TRUE(told.endsWith(
            each.indistinct
                ? QStringLiteral(
                      ": nos lançamentos do caixa, nada distingue este pedido de outro igual feito "
                      "neste computador / Fechar")
                : QStringLiteral(": o servidor ainda pode estar processando o pedido / Fechar")))
            << told.toStdString();
        EXPECT_EQ(held(each.operation, each.amountText), heldBefore + 1);
    }
}

// A pickup whose look-up is answered only once its session has been signed out of, and another
// entry asked in the next: the entries the first session sent are let go by then, so nothing tells
// the pickup it sent meanwhile (answered without its id) from the first, which is not told made.
TEST_F(EntriesLostAnswerTest, AnEntryLookedUpAcrossASignOutIsNotToldMade) {
    m_proxy.lose("POST", kEntriesPath, Loss::RequestHeld);
    m_entries.create(1, QString(), 18.5, EntryStep::kPickup, m_cashierId);
    ASSERT_TRUE(waitUntil([&] { return m_proxy.held() == 1; }));
    m_proxy.replaceAnswer("POST", kEntriesPath, kBareCreated);
    m_entries.create(5, QString(), 18.5, EntryStep::kPickup, m_cashierId);
    EXPECT_EQ(shownNext(), kSuccess);

    m_proxy.lose("GET", entriesReadPath(), Loss::Held);
    EXPECT_EQ(m_proxy.dropHeld(), 1);
    ASSERT_TRUE(waitUntil([&] { return m_proxy.held() == 1; })); // the first one's look-up, answered
    m_navigation.endSession();
    m_entries.create(2, QString(), 1.0, EntryStep::kComplement, m_cashierId);
    m_navigation.clear();
    EXPECT_EQ(m_proxy.releaseHeld(), 1);
    const auto toldOfThePickup = [&] {
        return m_navigation.events().filter(QStringLiteral("sangria de R$\u00A018,50"), Qt::CaseInsensitive);
    };
    ASSERT_TRUE(waitUntil([&] { return !toldOfThePickup().isEmpty(); }));
    EXPECT_TRUE(toldOfThePickup().constFirst().contains(
        QStringLiteral("não foi possível conferir se a sangria foi realizada: a sessão em que o pedido foi "
                       "feito foi encerrada")))
        << toldOfThePickup().constFirst().toStdString();
    settle();
}

} // namespace
