#include "app/navigator.h"
#include "app/views/cashier/edit_modal.h"
#include "app/views/cashier/open_cash_modal.h"
#include "app/views/sales/sales_page.h"
#include "app/views/shell/home_page.h"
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

TEST_F(CashierDialogsTest, ARefusedOpeningShowsTheErrorAndStaysOnThePage) {
    openCashier(); // the stand-in refuses a second open cashier
    cashier::OpenCashModal::show();
    click(QStringLiteral("openButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog")));
    EXPECT_EQ(messageText(), QStringLiteral("Erro/Não foi possivel abrir o caixa! Tente novamente!"));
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

} // namespace
