#include "app/navigator.h"
#include "app/views/cashier/edit_modal.h"
#include "app/views/cashier/fechar_caixa_modal.h"
#include "app/views/cashier/open_cash_modal.h"
#include "app/views/sales/sales_page.h"
#include "app/views/shell/home_page.h"
#include "core/runtime/app_settings.h"
#include "support/lossy_proxy.h"
#include "support/print_qstring.h"
#include "support/screen_fixture.h"
#include "support/screenshot.h"
#include "support/wait_until.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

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
};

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

TEST_F(CashierDialogsTest, ARefusedOpeningShowsTheErrorWithTheBackendsReasonAndStaysOnThePage) {
    openCashier(); // the stand-in refuses a second open cashier
    cashier::OpenCashModal::show();
    click(QStringLiteral("openButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog")));
    EXPECT_EQ(messageText(), QStringLiteral("Erro/Não foi possivel abrir o caixa! Tente novamente!"));
    EXPECT_EQ(messageReason(), QStringLiteral("Já existe um caixa aberto"));
    testsupport::saveScreenshot(&window, QStringLiteral("cashier_opening_refused"));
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

// Through a proxy that loses the opening's or the closing's request or its answer, the dialogs
// say what the backend did: the open-cashier check is asked before anything is said.
TEST_F(CashierDialogsTest, AnOpeningOrClosingLeftWithoutAnswerIsToldAsTheBackendMadeIt) {
    using Loss = testsupport::LossyProxy::Loss;
    struct Case {
        const char* name;
        bool opening;
        Loss loss;
        QString shown;
        int homeAfter; // the body of the home page 2 s later; -1 when the page stays
    };
    const Case cases[] = {
        {"opening_answer_lost", true, Loss::Answer, QStringLiteral("success/Caixa aberto com sucesso!"), 0},
        {"opening_request_lost", true, Loss::Request,
         QStringLiteral("Erro/Não foi possivel abrir o caixa! Tente novamente!"), -1},
        {"closing_answer_lost", false, Loss::Answer, QStringLiteral("success/Caixa fechado com sucesso!"), 1},
        {"closing_request_lost", false, Loss::Request,
         QStringLiteral("Erro/Não foi possivel fechar o caixa! Tente novamente!"), -1},
    };
    testsupport::LossyProxy proxy(session.backend().port());
    AppSettings::setOverride(AppSetting::BackendUrl, proxy.url());
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        window.navigator().replaceAllWithHome(1);
        session.backend().withData([](standin::BackendData& data) { data.cashiers = Json::array(); });
        session.backend().clearRequests();
        const char* method = each.opening ? "POST" : "DELETE";
        proxy.lose(method, "/private/v1/cashiers", each.loss);
        if (each.opening) {
            cashier::OpenCashModal::show();
            click(QStringLiteral("openButton"));
        } else {
            openCashier();
            cashier::FecharCaixaModal::show(150);
            // The dialog takes the confirmation once it has heard which cashier is open.
            ASSERT_TRUE(testsupport::waitUntil([&] {
                if (topName() == QStringLiteral("fecharCaixaModal"))
                    click(QStringLiteral("closingConfirm"));
                return topName() != QStringLiteral("fecharCaixaModal");
            }));
        }
        ASSERT_TRUE(testsupport::waitUntil([&] {
            return topName() == QStringLiteral("successDialog") ||
                   topName() == QStringLiteral("messageDialog");
        }));
        testsupport::saveScreenshot(&window, QStringLiteral("cashier_") + QString::fromUtf8(each.name));
        const QString shown = topName() == QStringLiteral("successDialog")
                                  ? QStringLiteral("success/") + successText()
                                  : messageText();
        EXPECT_EQ(shown, each.shown);
        EXPECT_EQ(requests(method, "/private/v1/cashiers").size(), each.loss == Loss::Answer ? 1U : 0U);
        scheduler.advance(2s);
        if (each.homeAfter == -1)
            continue;
        EXPECT_EQ(homeBody(), each.homeAfter);
        // A new sales page checks the cashier; its answer must come before the next case's.
        if (each.homeAfter == 0) {
            ASSERT_NE(shownSalesPage(), nullptr);
        }
    }
}

} // namespace
