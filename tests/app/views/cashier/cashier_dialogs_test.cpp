#include "app/navigator.h"
#include "app/views/cashier/cost_modal.h"
#include "app/views/cashier/edit_modal.h"
#include "app/views/cashier/fechar_caixa_modal.h"
#include "app/views/cashier/open_cash_modal.h"
#include "app/views/cashier/sales_cashier.h"
#include "app/views/cashier/sangria_modal.h"
#include "app/views/sales/sales_page.h"
#include "app/views/shell/home_page.h"
#include "app/widgets/field_dialog.h"
#include "core/backend/api_service.h"
#include "core/controllers/counter_work.h"
#include "core/records/sale.h"
#include "core/runtime/app_settings.h"
#include "core/session/storage_service.h"
#include "support/failing_answers.h"
#include "support/lossy_proxy.h"
#include "support/print_qstring.h"
#include "support/screen_fixture.h"
#include "support/screenshot.h"
#include "support/wait_until.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

using namespace std::chrono_literals;

class CashierDialogsTest : public testsupport::ScreenFixture {
protected:
    QLineEdit* field(const char* name) const { return find<QLineEdit>(QString::fromUtf8(name)); }
    QString successText() const {
        auto* text = find<QLabel>(QStringLiteral("successText"));
        return text ? text->text() : QString();
    }
    int homeBody() const {
        auto* home = qobject_cast<shell::HomePage*>(window.navigator().currentPage());
        return home ? home->selectedIndex() : -1;
    }
    // A change that may still be under way was looked up once and not found: nothing is told
    // yet, the look-up is answered and acted on, then the pause before the second look runs out.
    void lookAgainAfterThePause() {
        settle();
        EXPECT_EQ(find<QWidget>(QStringLiteral("messageDialog")), nullptr);
        EXPECT_EQ(find<QWidget>(QStringLiteral("successDialog")), nullptr);
        EXPECT_TRUE(CounterWork::instance().busy());
        scheduler.advance(AppSettings::requestDeadline());
    }
    // Waits for the success or the message dialog an operation ends with, saves the window as
    // `name` and returns what it says: "success/<text>" or "<title>/<message>"; empty when neither
    // came.
    QString outcomeShown(const QString& name) {
        if (!testsupport::waitUntil([&] {
                return topName() == QStringLiteral("successDialog") ||
                       topName() == QStringLiteral("messageDialog");
            }))
            return QString();
        testsupport::saveScreenshot(&window, name);
        return topName() == QStringLiteral("successDialog") ? QStringLiteral("success/") + successText()
                                                            : messageText();
    }
};

// What the loopback proxy makes of the opening's or the closing's request, and whether the
// stand-in made the change.
struct AnswerFault {
    const char* name;
    std::optional<testsupport::LossyProxy::Loss> loss; // none: the answer is replaced by `answer`
    QByteArray answer;
    bool made;
    bool lookUpFails = false;
    // The request went out and no answer of the backend's own came back: not found at once, the
    // change is looked up again after a pause as long as the request deadline, and still missing it
    // may have been made.
    bool mayStillBeUnderWay = false;
    // `answer` comes at once from a front of the backend, and the request is held before the
    // stand-in for as long as the case lasts.
    bool answeredByAFront = false;
};

const QByteArray kServerErrorAnswer =
    "HTTP/1.1 500 Internal Server Error\r\nContent-Type: application/json\r\n"
    "Content-Length: 27\r\n\r\n{\"messages\":\"Erro interno\"}";
const QByteArray kUnreadableAnswer = "\x16\x03\x01 resposta sem HTTP\r\n\r\n";
const QByteArray kEmptyAnswer = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n";
const QByteArray kFrontTimeoutAnswer =
    "HTTP/1.1 524 A Timeout Occurred\r\nContent-Type: text/html\r\nContent-Length: 13\r\n\r\n<html></html>";
// Why a change looked up twice and still not found may have been made all the same.
const QString kStillUnderWay = QStringLiteral("o servidor ainda pode estar processando o pedido");

std::vector<AnswerFault> answerFaults() {
    using Loss = testsupport::LossyProxy::Loss;
    return {
        {"answer_lost", Loss::Answer, {}, true},
        {"request_lost", Loss::Request, {}, false, false, true},
        {"server_error", std::nullopt, kServerErrorAnswer, true},
        {"unreadable", std::nullopt, kUnreadableAnswer, true},
        {"empty", std::nullopt, kEmptyAnswer, true},
        {"lookup_failed", std::nullopt, kServerErrorAnswer, true, true},
        {"front_timeout", std::nullopt, kFrontTimeoutAnswer, false, false, true, true},
    };
}

struct OpeningCase {
    const char* typed; // nullptr: the starting text is left as it is
    const char* shown;
    const char* body;
};

TEST_F(CashierDialogsTest, OpeningSendsTheAmountAsTyped) {
    const OpeningCase cases[] = {
        {nullptr, "0,00", R"({"start_amount":0.0})"},
        {"5", "5", R"({"start_amount":5.0})"},
        {"12345", "123,45", R"({"start_amount":123.45})"},
    };
    for (const OpeningCase& each : cases) {
        session.backend().withData([](standin::BackendData& data) { data.cashiers = Json::array(); });
        cashier::OpenCashModal::show();
        ASSERT_EQ(topName(), QStringLiteral("openCashModal"));
        if (each.typed)
            QTest::keyClicks(field("openingAmountField"), QString::fromUtf8(each.typed));
        EXPECT_EQ(field("openingAmountField")->text(), QString::fromUtf8(each.shown));
        click(QStringLiteral("openButton"));
        ASSERT_TRUE(waitForTop(QStringLiteral("successDialog"))) << each.shown;
        EXPECT_EQ(requests("POST", "/private/v1/cashiers").back().body, each.body);
        scheduler.advance(2s);
        EXPECT_EQ(homeBody(), 0);
        // The new sales page finds the cashier open and asks for nothing.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            auto* page = window.findChild<sales::SalesPage*>();
            return page && !page->state().cashierCheck.isEmpty();
        }));
        EXPECT_EQ(topName(), QStringLiteral("homePage"));
    }
}

// Every amount field of the counter takes up to R$ 1.000.000,00 and refuses more in the field,
// saying why, with nothing sent.
TEST_F(CashierDialogsTest, EachCounterAmountFieldRefusesMoreThanTheCeiling) {
    const qint64 id = openCashier();
    struct Case {
        const char* name;
        std::function<void()> open;
        const char* dialog;
        const char* field;
        const char* confirm;
        const char* method;
        std::string path;
        std::string sent; // in the body or the target, at the ceiling
    };
    const Case cases[] = {
        {"expense", [] { cashier::CostModal::show(); }, "costModal", "expenseAmount", "confirmExpenseButton",
         "POST", "/private/v1/entries", R"("amount":1000000.0)"},
        {"pickup", [] { cashier::SangriaModal::show(5, QStringLiteral("D"), QStringLiteral("Sangria")); },
         "sangriaModal", "movementAmount", "movementConfirm", "POST", "/private/v1/entries",
         R"("amount":1000000.0)"},
        {"opening_amount", [id] { cashier::EditModal::show(150, id); }, "editModal", "openingValueField",
         "confirmButton", "PUT", "/private/v1/cashiers/" + std::to_string(id),
         R"({"start_amount":1000000.0})"},
        {"closing_deposit", [] { cashier::FecharCaixaModal::show(150); }, "fecharCaixaModal",
         "closingDeposit", "closingConfirm", "DELETE", "/private/v1/cashiers", "deposit=1000000.0"},
        {"opening", [] { cashier::OpenCashModal::show(); }, "openCashModal", "openingAmountField",
         "openButton", "POST", "/private/v1/cashiers", R"({"start_amount":1000000.0})"},
    };
    const QString refusal = QStringLiteral("Valor acima do limite de R$\u00A01.000.000,00.");
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        window.navigator().replaceAllWithHome(1);
        settle();
        session.backend().clearRequests();
        each.open();
        ASSERT_TRUE(waitForTop(QString::fromUtf8(each.dialog)));
        auto* confirm = find<QPushButton>(QString::fromUtf8(each.confirm));
        ASSERT_TRUE(testsupport::waitUntil([&] { return confirm->isEnabled(); }));
        QLineEdit* amount = field(each.field);
        amount->clear();
        QTest::keyClicks(amount, QStringLiteral("100000001"));
        EXPECT_EQ(amount->text(), QStringLiteral("1000000,01"));
        click(QString::fromUtf8(each.confirm));
        settle();
        ASSERT_EQ(topName(), QString::fromUtf8(each.dialog));
        auto* dialog = find<widgets::FieldDialog>(QString::fromUtf8(each.dialog));
        auto* line = find<QLabel>(QString::fromUtf8(each.field) + QStringLiteral("Error"));
        EXPECT_EQ(dialog ? dialog->errorText() : line ? line->text() : QString(), refusal);
        if (line) {
            EXPECT_TRUE(line->isVisible());
        }
        testsupport::saveScreenshot(&window,
                                    QStringLiteral("counter_ceiling_") + QString::fromUtf8(each.name));
        EXPECT_TRUE(requests(each.method, each.path).empty());

        amount->clear();
        QTest::keyClicks(amount, QStringLiteral("100000000"));
        click(QString::fromUtf8(each.confirm));
        ASSERT_TRUE(testsupport::waitUntil([&] { return requests(each.method, each.path).size() == 1; }));
        const standin::LoggedRequest sent = requests(each.method, each.path).front();
        EXPECT_NE((sent.target + sent.body).find(each.sent), std::string::npos) << sent.target << sent.body;
        settle();
        scheduler.advance(2s);
    }
}

TEST_F(CashierDialogsTest, AnOpeningRefusedWithNoCashierOpenShowsTheErrorWithTheBackendsReason) {
    session.backend().withData([](standin::BackendData& data) { data.cashiers = Json::array(); });
    window.navigator().replaceAllWithHome(0);
    sales::SalesPage* page = shownSalesPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(topName(), QStringLiteral("openCashModal"));
    session.backend().overrideRoute(
        "POST", "/private/v1/cashiers",
        {422, "application/json", R"({"messages":"Valor de abertura inválido"})"});
    click(QStringLiteral("openButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog")));
    EXPECT_EQ(messageText(), QStringLiteral("Erro/Não foi possivel abrir o caixa! Tente novamente!"));
    EXPECT_EQ(messageReason(), QStringLiteral("Valor de abertura inválido"));
    testsupport::saveScreenshot(&window, QStringLiteral("cashier_opening_refused"));
    EXPECT_EQ(page->state().cashierCheck.front().id, CheckCashier::kNoOpenCashier);
}

// An opening whose outcome could not be learnt: the page asks the backend again before offering
// another, and finds the cashier it opened. One offered all the same (the check said none, and a
// cashier was opened meanwhile) is refused by the backend, and the page takes that cashier instead
// of offering to open one again.
TEST_F(CashierDialogsTest, AnOpeningRefusedBecauseACashierIsOpenShowsThatCashierOnThePage) {
    testsupport::LossyProxy proxy(session.backend().port());
    AppSettings::setOverride(AppSetting::BackendUrl, proxy.url());
    session.backend().withData([](standin::BackendData& data) { data.cashiers = Json::array(); });
    window.navigator().replaceAllWithHome(0);
    sales::SalesPage* page = shownSalesPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(topName(), QStringLiteral("openCashModal"));

    proxy.replaceAnswer("POST", "/private/v1/cashiers", kServerErrorAnswer);
    session.backend().overrideRoute("GET", "/private/v1/cashiers/check_cashier", testsupport::kServerError);
    QTest::keyClicks(field("openingAmountField"), QStringLiteral("15000"));
    click(QStringLiteral("openButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog")));
    EXPECT_TRUE(messageText().startsWith(QStringLiteral("Atenção/O caixa pode ter sido aberto.")))
        << messageText().toStdString();
    const Json made = session.backend().withData([](standin::BackendData& data) { return data.cashiers; });
    ASSERT_EQ(made.size(), 1U);
    EXPECT_EQ(made[0]["status"], "OPEN");
    EXPECT_EQ(made[0]["start_amount"], "150.00");
    session.backend().clearOverrides();
    click(QStringLiteral("messageButton"));

    const qint64 openId = made[0]["id"].get<qint64>();
    click(QStringLiteral("cashierPositionLink"));
    ASSERT_TRUE(waitForTop(QStringLiteral("positionModal")));
    EXPECT_EQ(page->state().cashierCheck.front().id, openId);
    window.navigator().back();

    // The check says none is open, and the page offers to open one; the backend refuses.
    session.backend().overrideRoute("GET", "/private/v1/cashiers/check_cashier",
                                    {404, "application/json", R"({"messages":"Nenhum caixa aberto"})"});
    click(QStringLiteral("cashierPositionLink"));
    ASSERT_TRUE(waitForTop(QStringLiteral("openCashModal")));
    session.backend().clearOverrides();
    click(QStringLiteral("openButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog")));
    EXPECT_EQ(messageText(),
              QStringLiteral("Caixa já aberto/Já existe um caixa aberto, com R$\u00A0150,00 de "
                             "abertura. As próximas vendas serão registradas nele."));
    testsupport::saveScreenshot(&window, QStringLiteral("cashier_opening_already_open"));
    EXPECT_EQ(page->state().cashierCheck.front().id, openId);
    EXPECT_EQ(StorageService::storage().read(StorageService::kCashierId).integer(), openId);
    EXPECT_EQ(session.backend().withData([](standin::BackendData& data) { return data.cashiers.size(); }),
              1U);

    click(QStringLiteral("messageButton"));
    click(QStringLiteral("cashierPositionLink"));
    ASSERT_TRUE(waitForTop(QStringLiteral("positionModal")));
    testsupport::saveScreenshot(&window, QStringLiteral("cashier_opening_already_open_position"));
}

TEST_F(CashierDialogsTest, TheOpeningAmountStartsFromTheCurrentValueAndIsSentOnConfirmation) {
    const qint64 id = openCashier("150.00");
    cashier::EditModal::show(150, id);
    ASSERT_EQ(topName(), QStringLiteral("editModal"));
    EXPECT_EQ(field("openingValueField")->text(), QStringLiteral("150,0"));
    EXPECT_TRUE(field("openingValueField")->hasFocus());
    testsupport::saveScreenshot(&window, QStringLiteral("edit_modal"));

    field("openingValueField")->clear();
    click(QStringLiteral("confirmButton"));
    EXPECT_EQ(find<widgets::FieldDialog>(QStringLiteral("editModal"))->errorText(),
              QStringLiteral("Por favor, insira um valor"));
    EXPECT_TRUE(requests("PUT", "/private/v1/cashiers/").empty());
    click(QStringLiteral("closeButton"));
    EXPECT_EQ(topName(), QStringLiteral("loginPage"));

    cashier::EditModal::show(99.5, id);
    EXPECT_EQ(field("openingValueField")->text(), QStringLiteral("99,5"));
    click(QStringLiteral("closeButton"));
    cashier::EditModal::show(150, id);
    click(QStringLiteral("confirmButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("successDialog")));
    EXPECT_EQ(successText(), QStringLiteral("Valor de abertura alterado com sucesso!"));
    const auto sent = requests("PUT", "/private/v1/cashiers/");
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].target, "/private/v1/cashiers/" + std::to_string(id));
    EXPECT_EQ(sent[0].body, R"({"start_amount":150.0})");
    scheduler.advance(2s);
    EXPECT_EQ(homeBody(), 0);
}

// Through a proxy that loses the opening's or the closing's request or its answer, or hands the
// client other bytes once the stand-in has done the work, the dialogs say what the backend did: the
// open-cashier check is asked before anything but a plain answer is told, and when it cannot be had,
// the operator reads that the change may have been made and where to check.
TEST_F(CashierDialogsTest, AnOpeningOrClosingWhoseAnswerDoesNotTellIsToldAsTheBackendMadeIt) {
    const std::string check = "/private/v1/cashiers/check_cashier";
    testsupport::LossyProxy proxy(session.backend().port());
    AppSettings::setOverride(AppSetting::BackendUrl, proxy.url());
    for (const bool opening : {true, false}) {
        for (const AnswerFault& fault : answerFaults()) {
            const QString name = QStringLiteral("cashier_%1_%2")
                                     .arg(opening ? QStringLiteral("opening") : QStringLiteral("closing"),
                                          QString::fromUtf8(fault.name));
            SCOPED_TRACE(name.toStdString());
            window.navigator().replaceAllWithHome(1);
            session.backend().withData([](standin::BackendData& data) { data.cashiers = Json::array(); });
            const char* method = opening ? "POST" : "DELETE";
            if (fault.loss)
                proxy.lose(method, "/private/v1/cashiers", *fault.loss);
            else if (fault.answeredByAFront)
                proxy.answerThenHold(method, "/private/v1/cashiers", fault.answer);
            else
                proxy.replaceAnswer(method, "/private/v1/cashiers", fault.answer);
            if (opening) {
                session.backend().clearRequests();
                if (fault.lookUpFails)
                    session.backend().overrideRoute("GET", check, testsupport::kServerError);
                cashier::OpenCashModal::show();
                click(QStringLiteral("openButton"));
            } else {
                openCashier();
                session.backend().clearRequests();
                cashier::FecharCaixaModal::show(150);
                // The dialog takes the confirmation once it has heard which cashier is open.
                ASSERT_TRUE(testsupport::waitUntil(
                    [&] { return find<QPushButton>(QStringLiteral("closingConfirm"))->isEnabled(); }));
                if (fault.lookUpFails)
                    session.backend().overrideRoute("GET", check, testsupport::kServerError);
                click(QStringLiteral("closingConfirm"));
            }
            if (fault.mayStillBeUnderWay) {
                ASSERT_NO_FATAL_FAILURE(lookAgainAfterThePause());
            }
            const QString shown = outcomeShown(name);
            ASSERT_FALSE(shown.isEmpty());
            const QString done = opening ? QStringLiteral("aberto") : QStringLiteral("fechado");
            if (fault.lookUpFails || fault.mayStillBeUnderWay) {
                EXPECT_EQ(shown, opening ? QStringLiteral("Atenção/O caixa pode ter sido aberto. Confira em "
                                                          "Caixas antes de abrir outro.")
                                         : QStringLiteral("Atenção/O caixa pode ter sido fechado. Confira em "
                                                          "Caixas antes de fechar de novo."));
                EXPECT_TRUE(messageReason().endsWith(
                    QStringLiteral("; não foi possível conferir se o caixa foi %1: %2")
                        .arg(done, fault.lookUpFails ? QStringLiteral("erro interno do servidor (HTTP 500)")
                                                     : kStillUnderWay)))
                    << messageReason().toStdString();
            } else if (fault.made) {
                EXPECT_EQ(shown, QStringLiteral("success/Caixa %1 com sucesso!").arg(done));
            } else {
                EXPECT_EQ(shown,
                          opening ? QStringLiteral("Erro/Não foi possivel abrir o caixa! Tente novamente!")
                                  : QStringLiteral("Erro/Não foi possivel fechar o caixa! Tente novamente!"));
            }
            // Every answer but a plain one is looked up: the empty 200 is the closing's own answer.
            const bool plainAnswer = !opening && fault.answer == kEmptyAnswer;
            const std::size_t lookUps = plainAnswer ? 0U : fault.mayStillBeUnderWay ? 2U : 1U;
            EXPECT_EQ(requests("GET", check).size(), (opening ? 0U : 1U) + lookUps);
            EXPECT_EQ(requests(method, "/private/v1/cashiers").size(), fault.made ? 1U : 0U);
            const Json cashier = session.backend().withData([](standin::BackendData& data) {
                return data.cashiers.empty() ? Json::object() : data.cashiers.back();
            });
            if (opening) {
                EXPECT_EQ(cashier.value("status", Json()), fault.made ? Json("OPEN") : Json());
            } else {
                EXPECT_EQ(cashier["status"], fault.made ? "CLOSED" : "OPEN");
                EXPECT_EQ(cashier["end_amount"], fault.made ? Json("150.00") : Json());
            }
            session.backend().clearOverrides();
            proxy.clear();
            scheduler.advance(2s);
            if (topName() != QStringLiteral("homePage"))
                continue;
            EXPECT_EQ(homeBody(), opening ? 0 : 1);
            // A new sales page checks the cashier; its answer must come before the next case's.
            if (opening) {
                ASSERT_NE(shownSalesPage(), nullptr);
            }
        }
    }
}

// A 404 on the open-cashier check that is not the backend's own "Nenhum caixa aberto" (a proxy's or
// a web server's "Not Found") says nothing of the cashier, which is open behind every case here:
// after an opening or a closing whose answer was lost the operator reads that it may have been
// made, and the closing dialog and the sales page offer to check again instead of taking the
// cashier for closed.
TEST_F(CashierDialogsTest, APlainNotFoundOnTheCheckIsAFailedCheckNotAClosedCashier) {
    const std::string check = "/private/v1/cashiers/check_cashier";
    const standin::RouteOverride plainNotFound{404, "text/html",
                                               "<html><head><title>404 Not Found</title></head>"
                                               "<body><h1>Not Found</h1></body></html>"};
    const QString notFound = QStringLiteral("endereço não encontrado no servidor (HTTP 404)");
    testsupport::LossyProxy proxy(session.backend().port());
    AppSettings::setOverride(AppSetting::BackendUrl, proxy.url());
    using Loss = testsupport::LossyProxy::Loss;
    struct Case {
        const char* name;
        std::function<void()> act; // from the sales history, with no cashier on the stand-in
        const char* shown;         // "title/message" of the outcome, or the start of the notice's text
        const char* notice;        // the failure notice that says it; none: a message dialog does
    };
    const Case cases[] = {
        {"closing_request_lost",
         [&] {
             openCashier();
             cashier::FecharCaixaModal::show(150);
             ASSERT_TRUE(testsupport::waitUntil(
                 [&] { return find<QPushButton>(QStringLiteral("closingConfirm"))->isEnabled(); }));
             proxy.lose("DELETE", "/private/v1/cashiers", Loss::Request);
             session.backend().overrideRoute("GET", check, plainNotFound);
             click(QStringLiteral("closingConfirm"));
         },
         "Atenção/O caixa pode ter sido fechado. Confira em Caixas antes de fechar de novo.", nullptr},
        {"opening_made",
         [&] {
             proxy.lose("POST", "/private/v1/cashiers", Loss::Answer);
             session.backend().overrideRoute("GET", check, plainNotFound);
             cashier::OpenCashModal::show();
             click(QStringLiteral("openButton"));
         },
         "Atenção/O caixa pode ter sido aberto. Confira em Caixas antes de abrir outro.", nullptr},
        {"closing_dialog",
         [&] {
             openCashier();
             session.backend().overrideRoute("GET", check, plainNotFound);
             cashier::FecharCaixaModal::show(150);
         },
         "Não foi possível verificar o caixa aberto: ", "closingCheckFailure"},
        {"sales_page",
         [&] {
             openCashier();
             session.backend().overrideRoute("GET", check, plainNotFound);
             window.navigator().replaceAllWithHome(0);
         },
         "Não foi possível verificar se há um caixa aberto: ", "cashierCheckFailure"},
    };
    for (const Case& each : cases) {
        const QString name = QStringLiteral("cashier_check_plain_404_%1").arg(QString::fromUtf8(each.name));
        SCOPED_TRACE(each.name);
        window.navigator().replaceAllWithHome(1);
        session.backend().withData([](standin::BackendData& data) { data.cashiers = Json::array(); });
        ASSERT_NO_FATAL_FAILURE(each.act());
        const auto cashiers = [&] {
            return session.backend().withData([](standin::BackendData& data) { return data.cashiers; });
        };
        if (each.notice) {
            const QString notice = QString::fromUtf8(each.notice);
            ASSERT_TRUE(testsupport::waitUntil([&] { return !failureText(notice).isEmpty(); }));
            EXPECT_EQ(failureText(notice), QString::fromUtf8(each.shown) + notFound);
            // Neither the closing is taken nor the opening offered, and the workstation's cashier stays.
            auto* confirm = find<QPushButton>(QStringLiteral("closingConfirm"));
            EXPECT_TRUE(!confirm || !confirm->isEnabled());
            EXPECT_EQ(find<QWidget>(QStringLiteral("openCashModal")), nullptr);
            EXPECT_EQ(StorageService::storage().read(StorageService::kCashierId).integer(),
                      cashiers().back()["id"].get<qint64>());
            testsupport::saveScreenshot(&window, name);
            // Asked again once the backend answers for itself, the check finds the cashier open.
            session.backend().clearOverrides();
            click(notice + QStringLiteral("Retry"));
            EXPECT_TRUE(testsupport::waitUntil([&] { return failureText(notice).isEmpty(); }));
        } else {
            EXPECT_EQ(outcomeShown(name), QString::fromUtf8(each.shown));
            EXPECT_TRUE(messageReason().endsWith(notFound)) << messageReason().toStdString();
            click(QStringLiteral("messageButton"));
        }
        ASSERT_EQ(cashiers().size(), 1U);
        EXPECT_EQ(cashiers().back()["status"], "OPEN");
        session.backend().clearOverrides();
        proxy.clear();
    }
}

// Closing the window while an opening or a closing of the cashier waits for its answer is put off
// until the outcome shows, as for a sale.
TEST_F(CashierDialogsTest, ClosingTheWindowWaitsForAnOpeningOrAClosingUnderWay) {
    testsupport::LossyProxy proxy(session.backend().port());
    AppSettings::setOverride(AppSetting::BackendUrl, proxy.url());
    for (const bool opening : {true, false}) {
        const QString name = opening ? QStringLiteral("opening") : QStringLiteral("closing");
        SCOPED_TRACE(name.toStdString());
        window.show();
        window.navigator().replaceAllWithHome(1);
        session.backend().withData([](standin::BackendData& data) { data.cashiers = Json::array(); });
        proxy.lose(opening ? "POST" : "DELETE", "/private/v1/cashiers", testsupport::LossyProxy::Loss::Held);
        if (opening) {
            cashier::OpenCashModal::show();
            click(QStringLiteral("openButton"));
        } else {
            openCashier();
            cashier::FecharCaixaModal::show(150);
            ASSERT_TRUE(testsupport::waitUntil(
                [&] { return find<QPushButton>(QStringLiteral("closingConfirm"))->isEnabled(); }));
            click(QStringLiteral("closingConfirm"));
        }
        ASSERT_TRUE(testsupport::waitUntil([&] { return proxy.held() == 1; }));

        EXPECT_FALSE(window.close());
        ASSERT_TRUE(waitForTop(QStringLiteral("closeWhileBusyDialog")));
        auto* question = find<QLabel>(QStringLiteral("closeWhileBusyDialogQuestion"));
        ASSERT_NE(question, nullptr);
        // What closing now may leave is the work under way, not a sale.
        const QString work =
            opening ? QStringLiteral("a abertura do caixa") : QStringLiteral("o fechamento do caixa");
        EXPECT_EQ(question->text(),
                  QStringLiteral("A janela será fechada assim que terminar %1.\nFechar agora pode "
                                 "deixar %1 sem confirmação.")
                      .arg(work));
        testsupport::saveScreenshot(&window, QStringLiteral("close_while_cashier_%1").arg(name));

        EXPECT_EQ(proxy.releaseHeld(), 1);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !window.isVisible(); }));
        EXPECT_FALSE(CounterWork::instance().busy());
        EXPECT_EQ(topName(), QStringLiteral("successDialog"));
        const Json cashier =
            session.backend().withData([](standin::BackendData& data) { return data.cashiers.back(); });
        EXPECT_EQ(cashier["status"], opening ? "OPEN" : "CLOSED");
        proxy.clear();
        scheduler.advance(2s);
    }
}

// The backend step of a cancellation, through the same proxy: the sale itself says whether the
// backend cancelled it, and when it cannot be fetched the operator reads that it may have been.
TEST_F(CashierDialogsTest, ACancellationWhoseAnswerDoesNotTellIsToldAsTheBackendDidIt) {
    testsupport::LossyProxy proxy(session.backend().port());
    AppSettings::setOverride(AppSetting::BackendUrl, proxy.url());
    const qint64 cashierId = openCashier();
    for (const AnswerFault& fault : answerFaults()) {
        const QString name = QStringLiteral("cancellation_%1").arg(QString::fromUtf8(fault.name));
        SCOPED_TRACE(name.toStdString());
        const qint64 sale = addSale(cashierId, "2024-05-17T10:00:00.000-03:00");
        const std::string path = "/private/v1/pos/" + std::to_string(sale);
        const std::string lookUp = "/private/v1/sales/" + std::to_string(sale);
        window.navigator().replaceAllWithHome(1);
        auto sales = ApiService::getSaleByCashier(cashierId);
        ASSERT_TRUE(testsupport::waitUntil([&] { return sales.isFinished(); }));
        ASSERT_TRUE(sales.result()->ok());
        cashier::SalesCashier::show(sales.result()->value());
        session.backend().clearRequests();
        if (fault.loss)
            proxy.lose("DELETE", path, *fault.loss);
        else if (fault.answeredByAFront)
            proxy.answerThenHold("DELETE", path, fault.answer);
        else
            proxy.replaceAnswer("DELETE", path, fault.answer);
        if (fault.lookUpFails)
            session.backend().overrideRoute("GET", lookUp, testsupport::kServerError);

        click(QStringLiteral("cashierCancelSale%1").arg(sale));
        QTest::keyClicks(find<QPlainTextEdit>(QStringLiteral("cancelReasonField")),
                         QStringLiteral("Desistiu"));
        click(QStringLiteral("cancelReasonConfirm"));
        if (fault.mayStillBeUnderWay) {
            ASSERT_NO_FATAL_FAILURE(lookAgainAfterThePause());
        }
        const QString shown = outcomeShown(name);
        ASSERT_FALSE(shown.isEmpty());
        if (fault.lookUpFails || fault.mayStillBeUnderWay)
            EXPECT_EQ(shown,
                      QStringLiteral("Atenção/A venda pode ter sido cancelada. Confira em Vendas antes de "
                                     "cancelar de novo."));
        else if (fault.made)
            EXPECT_EQ(shown, QStringLiteral("success/Venda cancelada com sucesso!"));
        else
            EXPECT_EQ(shown, QStringLiteral("Erro/Não foi possivel cancelar a venda!"));
        // Every answer but a plain one is looked up: the empty 200 is the cancellation's own answer.
        EXPECT_EQ(requests("GET", lookUp).size(), fault.answer == kEmptyAnswer ? 0U
                                                  : fault.mayStillBeUnderWay   ? 2U
                                                                               : 1U);
        const Json status = session.backend().withData([sale](standin::BackendData& data) {
            return (*standin::BackendData::byId(data.sales, sale))["status"];
        });
        EXPECT_EQ(status == "CANCELED", fault.made) << status.dump();
        session.backend().clearOverrides();
        proxy.clear();
        scheduler.advance(2s);
    }
}

} // namespace
