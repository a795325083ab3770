/*
 * Drives the cashier position dialog and everything reached from it (the cashier's sales, its
 * entries, the sangria, expense and closing dialogs) against the fixture's test backend, checking
 * the amounts shown, the layout at several window sizes and the requests that go out. Each test
 * first seeds sales or entries into the backend data, then calls openPosition. openPosition
 * fetches the open-cashier check and the position and hands both to PositionModal::show, so the
 * figures are those of the moment of opening. Routes are overridden, held or cleared to shape the
 * answers, and the logged requests are read back to check what was sent.
 */
#include "app/navigator.h"
#include "app/views/cashier/cost_modal.h"
#include "app/views/cashier/position_modal.h"
#include "app/views/shell/home_page.h"
#include "app/widgets/money_field.h"
#include "app/widgets/paginated_table.h"
#include "core/backend/api_service.h"
#include "core/session/storage_service.h"
#include "support/failing_answers.h"
#include "support/no_request_under_way.h"
#include "support/print_qstring.h"
#include "support/screen_fixture.h"
#include "support/screenshot.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using namespace std::chrono_literals;
using testsupport::kServerError;
using testsupport::kServerErrorReason;
using testsupport::waitUntil;
using testsupport::waitUntilNoRequestUnderWay;

// The money labels put a no-break space between "R$" and the amount, so every expected text is
// built with it; a plain space would never match.
const QString kNoBreak = QStringLiteral("\u00A0");

// Waits for the call through waitUntil and records a non-fatal failure when it does not finish or
// its answer is not ok; the test then goes on with a default-built T, such as an empty list, and
// fails later at its own checks.
template <class T> T await(ApiFuture<T> future) {
    EXPECT_TRUE(waitUntil([&] { return future.isFinished(); }));
    EXPECT_TRUE(future.result() && future.result()->ok());
    return future.result() && future.result()->ok() ? future.result()->value() : T{};
}

class PositionModalTest : public testsupport::ScreenFixture {
protected:
    // Every test starts with an open cashier whose opening is 1234.50, the figure behind the
    // expected 1.234,50, end_amount=1234.5 and 1300.3; home is shown at index 1, the index the
    // closing test expects the home page to come back to.
    PositionModalTest() : cashier(openCashier("1234.50")) { window.navigator().replaceAllWithHome(1); }

    // What the sales page does with its position link: the check and the position, then the dialog.
    void openPosition() {
        // The check is fetched before the position because show takes both lists; await leaves
        // either one empty if its call fails.
        const QList<CheckCashier> checks = await(ApiService::checkCashier());
        const QList<PositionCashier> positions = await(ApiService::getCashierPosition(cashier));
        cashier::PositionModal::show(positions, checks);
        // An ASSERT in a void helper only returns from the helper, so the calling test carries on
        // after a failure here.
        ASSERT_EQ(topName(), QStringLiteral("positionModal"));
    }
    // Writes the entry straight into the backend data, with no request logged, so the position and
    // the entries list count it; the fixed created_at is why the entries table shows 09:05. In the
    // first test "D" counts as a pickup, "C" as a complement and an empty operation as an expense.
    void addEntry(const std::string& operation, double amount, long long category, const Json& description) {
        session.backend().withData([&](standin::BackendData& data) {
            data.entries.push_back({{"id", data.newId()},
                                    {"cashier_id", cashier},
                                    {"category_id", category},
                                    {"amount", standin::decimalText(amount)},
                                    {"operation", operation},
                                    {"description", description},
                                    {"created_by", data.userRef(1)},
                                    {"created_at", "2024-05-17T09:05:00.000-03:00"}});
        });
    }
    QString text(const QString& name) const {
        auto* label = find<QLabel>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    widgets::PaginatedTable* table(const QString& name) const { return find<widgets::PaginatedTable>(name); }
    // True only when the home page is the navigator's top widget, that is, when every dialog over
    // it has been closed.
    bool onFirstPage() const {
        return dynamic_cast<shell::HomePage*>(window.navigator().topWidget()) != nullptr;
    }
    std::vector<standin::LoggedRequest> entryPosts() const { return requests("POST", "/private/v1/entries"); }

    // The id openCashier returned; it keys the position, sales and entries routes and the stored
    // open-cashier checks.
    const qint64 cashier;
};

TEST_F(PositionModalTest, PositionShowsItsFiguresAndTheOpeningRowEditsTheChecksValue) {
    addSale(cashier, "2024-05-17T10:00:00.000-03:00");
    // The second sale pays 40.00 and 25.80 by two methods; with the first sale's 65.80 the payment
    // lines come to 91.60 (65.80 + 25.80) and 40.00, and the sales total to 131.60.
    addSale(cashier, "2024-05-17T10:30:00.000-03:00",
            {{"sale_payments",
              {{{"id", 1},
                {"payment_method_id", 2},
                {"payment_method_name", "Cartão de Crédito"},
                {"amount", "40.00"}},
               {{"id", 2},
                {"payment_method_id", 1},
                {"payment_method_name", "Dinheiro"},
                {"amount", "25.80"}}}}});
    // Closing worked through: 1234.50 opening + 131.60 sales − 5.50 expense − 20.00 pickup + 10.00
    // complement = 1350.60.
    addEntry("D", 20, 1, "");
    addEntry("C", 10, 2, "");
    addEntry("", 5.5, 3, "Café");
    openPosition();
    EXPECT_EQ(text(QStringLiteral("positionOpening")),
              QStringLiteral("R$") + kNoBreak + QStringLiteral("1.234,50"));
    EXPECT_EQ(text(QStringLiteral("positionPayment0")),
              QStringLiteral("R$") + kNoBreak + QStringLiteral("91,60"));
    EXPECT_EQ(text(QStringLiteral("positionPayment1")),
              QStringLiteral("R$") + kNoBreak + QStringLiteral("40,00"));
    EXPECT_EQ(text(QStringLiteral("positionOutgoing")),
              QStringLiteral("R$") + kNoBreak + QStringLiteral("5,50"));
    EXPECT_EQ(text(QStringLiteral("positionPickup")),
              QStringLiteral("R$") + kNoBreak + QStringLiteral("20,00"));
    EXPECT_EQ(text(QStringLiteral("positionComplement")),
              QStringLiteral("R$") + kNoBreak + QStringLiteral("10,00"));
    EXPECT_EQ(text(QStringLiteral("positionTotal")),
              QStringLiteral("R$") + kNoBreak + QStringLiteral("131,60"));
    EXPECT_EQ(text(QStringLiteral("positionClosing")),
              QStringLiteral("R$") + kNoBreak + QStringLiteral("1.350,60"));
    testsupport::saveScreenshot(&window, QStringLiteral("position_modal"));

    // The opening value to change is the check's.
    click(QStringLiteral("openingRow"));
    ASSERT_EQ(topName(), QStringLiteral("editModal"));
    // The field shows the check's value with a decimal comma and no trailing zero: 1234.50 becomes
    // "1234,5".
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("openingValueField"))->text(), QStringLiteral("1234,5"));
    window.navigator().back();
    ASSERT_EQ(topName(), QStringLiteral("positionModal"));
    // Closing the position goes straight back to the home page rather than to any earlier dialog.
    click(QStringLiteral("closePositionButton"));
    EXPECT_TRUE(onFirstPage());
}

// In the window's narrowest size the dialog takes the width its lines ask for: each amount
// still stands apart from its name.
TEST_F(PositionModalTest, EachAmountStandsApartFromItsNameInTheNarrowestWindow) {
    // 800 by 800 is the size this test treats as narrowest; the sales dialog test runs from 800 up
    // to 1920.
    window.resize(800, 800);
    addSale(cashier, "2024-05-17T10:00:00.000-03:00");
    openPosition();
    // Finds a name label by its text among the top dialog's children; the first match wins and
    // nullptr means no such line.
    const auto nameLabel = [this](const QString& text) -> QLabel* {
        for (QLabel* label : window.navigator().topWidget()->findChildren<QLabel*>())
            if (label->text() == text)
                return label;
        return nullptr;
    };
    const std::pair<const char*, const char*> lines[] = {{"Despesas:", "positionOutgoing"},
                                                         {"Total de Vendas:", "positionTotal"},
                                                         {"Valor de Fechamento:", "positionClosing"}};
    for (const auto& [name, amount] : lines) {
        SCOPED_TRACE(name);
        QLabel* label = nameLabel(QString::fromUtf8(name));
        ASSERT_NE(label, nullptr);
        const QRect nameRect = rectInWindow(*label);
        const QRect amountRect = rectInWindow(*find<QLabel>(QString::fromUtf8(amount)));
        // The name's end is measured by its text's advance and not by the label's rectangle, since
        // a label can be wider than its text; the amount must begin at least 12 pixels after it.
        const int nameEnd = nameRect.x() + label->fontMetrics().horizontalAdvance(label->text());
        EXPECT_GE(amountRect.x() - nameEnd, 12) << "the name ends at " << nameEnd << ", the amount starts at " << amountRect.x();
    }
    testsupport::saveScreenshot(&window, QStringLiteral("position_modal_800"));
}

TEST_F(PositionModalTest, TheSalesPagesPositionLinkOpensThePositionOfItsCashier) {
    // Index 0 puts the sales page on top. It asks for the check once as it loads, and the test
    // waits for that answer and for every request to end, so the click below is the only source of
    // new requests.
    window.navigator().replaceAllWithHome(0);
    ASSERT_TRUE(waitUntil([&] { return requests("GET", "/private/v1/cashiers/check_cashier").size() == 1; }));
    ASSERT_TRUE(waitUntilNoRequestUnderWay());
    click(QStringLiteral("cashierPositionLink"));
    ASSERT_TRUE(waitForTop(QStringLiteral("positionModal")));
    // The link fetches afresh: a second check and the first position request for this cashier.
    EXPECT_EQ(requests("GET", "/private/v1/cashiers/check_cashier").size(), 2U);
    EXPECT_EQ(requests("GET", "/private/v1/cashiers/" + std::to_string(cashier)).size(), 1U);
    EXPECT_EQ(text(QStringLiteral("positionOpening")),
              QStringLiteral("R$") + kNoBreak + QStringLiteral("1.234,50"));
}

TEST_F(PositionModalTest, AmountsTheBackendLeavesOutShowAsZeroButTheClosingValue) {
    // The answer leaves amounts out: payments carry a name only, pickup is null and there is no
    // closing at all.
    session.backend().overrideRoute(
        "GET", "/private/v1/cashiers/" + std::to_string(cashier),
        {200, "application/json",
         R"({"content":{"id":1,"opened_by":{"id":1,"name":"Operador Demo"},"payments":[{"name":"PIX"}],"pickup":null}})"});
    openPosition();
    const QString zero = QStringLiteral("R$") + kNoBreak + QStringLiteral("0,00");
    for (const char* line :
         {"positionPayment0", "positionOutgoing", "positionPickup", "positionComplement", "positionTotal"})
        EXPECT_EQ(text(QString::fromLatin1(line)), zero) << line;
    // A closing value at 0 would be sent as the cashier's end amount.
    EXPECT_EQ(text(QStringLiteral("positionClosing")), QStringLiteral("não informado"));
    testsupport::saveScreenshot(&window, QStringLiteral("position_modal_amounts_left_out"));
}

TEST_F(PositionModalTest, TheCashiersSalesShowLastFirstAndACancellationClosesEveryDialog) {
    // Three sales in time order: a discounted one, a canceled one, and an issued one with a
    // customer, its own total and an authorization XML.
    const qint64 first = addSale(cashier, "2024-05-17T09:10:00.000-03:00", {{"discount", "10.00"}});
    const qint64 second = addSale(cashier, "2024-05-17T10:20:00.000-03:00", {{"status", "CANCELED"}});
    const qint64 third = addSale(cashier, "2024-05-17T11:30:00.000-03:00",
                                 {{"customer", {{"id", 1}, {"short_name", "Maria Oliveira"}}},
                                  {"total", "25.50"},
                                  {"status", "ISSUED"},
                                  {"authorization_xml", "<CFe/>"}});
    openPosition();
    click(QStringLiteral("cashierSalesButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("salesCashier")));
    widgets::PaginatedTable* sales = table(QStringLiteral("cashierSalesTable"));
    ASSERT_EQ(sales->shownRowCount(), 3);
    struct Row {
        qint64 id;
        const char* time;
        const char* status;
        const char* customer;
        const char* discount;
        const char* total;
        bool cancel;
        bool email;
    };
    // Rows come last first. A sale with no customer shows "VENDA BALCÃO", discounts and totals use
    // this table's own "R$0.0" style, the canceled sale has no cancel button, and of these three
    // only the sale with an authorization XML has an e-mail button.
    const Row rows[] = {{third, "11:30", "REALIZADA", "Maria Oliveira", "R$0.0", "R$25.5", true, true},
                        {second, "10:20", "CANCELADA", "VENDA BALCÃO", "R$0.0", "R$65.8", false, false},
                        {first, "09:10", "REALIZADA", "VENDA BALCÃO", "R$10.0", "R$65.8", true, false}};
    for (int i = 0; i < 3; ++i) {
        const Row& row = rows[i];
        EXPECT_EQ(sales->cellText(i, 0), QStringLiteral("17/05")) << i;
        EXPECT_EQ(sales->cellText(i, 1), QString::fromLatin1(row.time)) << i;
        EXPECT_EQ(sales->cellText(i, 2), QString::fromLatin1(row.status)) << i;
        EXPECT_EQ(sales->cellText(i, 3), QString::fromUtf8(row.customer)) << i;
        EXPECT_EQ(sales->cellText(i, 4), QStringLiteral("Ana Souza")) << i;
        EXPECT_EQ(sales->cellText(i, 5), QString::fromLatin1(row.discount)) << i;
        EXPECT_EQ(sales->cellText(i, 6), QString::fromLatin1(row.total)) << i;
        // The row buttons carry the sale's id in their names, so their presence is checked per
        // sale rather than per row.
        EXPECT_EQ(find<QToolButton>(QStringLiteral("cashierCancelSale%1").arg(row.id)) != nullptr, row.cancel)
            << i;
        EXPECT_NE(find<QToolButton>(QStringLiteral("cashierViewSale%1").arg(row.id)), nullptr) << i;
        EXPECT_EQ(find<QToolButton>(QStringLiteral("cashierEmailSale%1").arg(row.id)) != nullptr, row.email)
            << i;
    }
    testsupport::saveScreenshot(&window, QStringLiteral("sales_cashier_modal"));

    // The e-mail of a sale with its document asks for the address over the list.
    click(QStringLiteral("cashierEmailSale%1").arg(third));
    ASSERT_EQ(topName(), QStringLiteral("emailSendModal"));
    window.navigator().back();
    ASSERT_EQ(topName(), QStringLiteral("salesCashier"));

    // Cancels the first sale with a typed reason.
    click(QStringLiteral("cashierCancelSale%1").arg(first));
    QTest::keyClicks(find<QPlainTextEdit>(QStringLiteral("cancelReasonField")), QStringLiteral("Duplicada"));
    click(QStringLiteral("cancelReasonConfirm"));
    // The confirm pops every dialog at once, before the success dialog appears; the reason goes
    // out as the query of a DELETE on the sale's id.
    EXPECT_TRUE(onFirstPage());
    ASSERT_TRUE(waitForTop(QStringLiteral("successDialog")));
    EXPECT_EQ(requests("DELETE", "/private/v1/pos/").back().target,
              "/private/v1/pos/" + std::to_string(first) + "?reason_for_cancel=Duplicada");
}

TEST_F(PositionModalTest, TheCashiersSalesTakeTheWindowsRoomAndShowWholeCustomerNames) {
    addSale(cashier, "2024-05-17T09:10:00.000-03:00");
    addSale(cashier, "2024-05-17T10:20:00.000-03:00",
            {{"customer", {{"id", 1}, {"short_name", "Maria Oliveira dos Santos"}}}, {"status", "CANCELED"}});
    addSale(cashier, "2024-05-17T11:30:00.000-03:00",
            {{"customer", {{"id", 2}, {"short_name", "João Pereira"}}}});
    // Each width opens the position and the sales dialog from the home page again; popToFirst at
    // the end of the loop brings the navigator back for the next width.
    for (const int width : {800, 1024, 1280, 1920}) {
        SCOPED_TRACE(width);
        window.resize(width, 800);
        openPosition();
        click(QStringLiteral("cashierSalesButton"));
        ASSERT_TRUE(waitForTop(QStringLiteral("salesCashier")));
        // Flushes pending layout requests so the dialog's and the table's geometry are final
        // before they are measured.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QRect dialog = window.navigator().topWidget()->geometry();
        EXPECT_TRUE(window.navigator().rect().contains(dialog));
        // The dialog takes at least 95% of the window, capped at 1120: at 800 that is 760, at 1280
        // it would be 1216, so 1120 applies.
        EXPECT_GE(dialog.width(), std::min(1120, width * 95 / 100));
        // Every heading and cell whole, names on more lines in a narrow window.
        widgets::PaginatedTable* sales = table(QStringLiteral("cashierSalesTable"));
        // No heading or cell of columns 0 to 7 may be cut; long customer names wrap onto more
        // lines instead.
        for (int column = 0; column < 8; ++column)
            EXPECT_FALSE(sales->headingIsCut(column)) << column;
        for (int row = 0; row < sales->shownRowCount(); ++row)
            for (int column = 0; column < 8; ++column)
                EXPECT_FALSE(sales->cellIsCut(row, column)) << row << ", " << column;
        testsupport::saveScreenshot(&window, QStringLiteral("sales_cashier_modal_%1").arg(width));
        window.navigator().popToFirst();
    }
}

TEST_F(PositionModalTest, PrintingTheFiscalReceiptClosesTheDetailAndTheCashiersSalesEvenWhileASnackbarShows) {
    // An authorised document the printer cannot read: the print ends at once in its snackbar.
    const qint64 issued = addSale(cashier, "2024-05-17T11:30:00.000-03:00",
                                  {{"status", "ISSUED"},
                                   {"access_key", "35240511222333000181590000123450000421234567"},
                                   {"authorization_xml", "<CFe/>"}});
    openPosition();
    // A second round checks that the first print's snackbar does not stop the sales dialog and the
    // detail from opening and closing again.
    for (int print = 1; print <= 2; ++print) {
        SCOPED_TRACE(print);
        click(QStringLiteral("cashierSalesButton"));
        ASSERT_TRUE(waitForTop(QStringLiteral("salesCashier")));
        click(QStringLiteral("cashierViewSale%1").arg(issued));
        ASSERT_EQ(topName(), QStringLiteral("salesInfo"));
        // The print closes the detail and the sales dialog together, leaving the position on top
        // with the error in the snackbar.
        click(QStringLiteral("saleFiscalButton"));
        EXPECT_EQ(topName(), QStringLiteral("positionModal"));
        EXPECT_EQ(window.navigator().snackbarText(),
                  QStringLiteral("Erro ao processar o XML do Cupom Fiscal."));
    }
    testsupport::saveScreenshot(&window, QStringLiteral("cashier_sales_printed_twice"));
}

TEST_F(PositionModalTest, EntriesShowTheBackendsTextsAndASangriaPostsAPickupAndClosesEveryDialog) {
    // An expense with a null description and a complement with an empty one.
    addEntry("", 150, 3, nullptr);
    addEntry("C", 10, 2, "");
    openPosition();
    click(QStringLiteral("entriesButton"));
    ASSERT_EQ(topName(), QStringLiteral("entryPage"));
    widgets::PaginatedTable* entries = table(QStringLiteral("entriesTable"));
    ASSERT_TRUE(waitUntil([&] { return entries->shownRowCount() == 2; }));
    // Category names come from the backend; the two rows differ in the last column, "-" for the
    // expense and empty for the complement.
    const QStringList expense{QStringLiteral("09:05"),         QStringLiteral("Despesas gerais"),
                              QStringLiteral("R$150.00"),      QStringLiteral("-"),
                              QStringLiteral("Operador Demo"), QStringLiteral("-")};
    const QStringList complement{QStringLiteral("09:05"),         QStringLiteral("Complemento"),
                                 QStringLiteral("R$10.00"),       QStringLiteral("-"),
                                 QStringLiteral("Operador Demo"), QString()};
    for (int column = 0; column < 6; ++column) {
        EXPECT_EQ(entries->cellText(0, column), expense.at(column)) << column;
        EXPECT_EQ(entries->cellText(1, column), complement.at(column)) << column;
    }
    testsupport::saveScreenshot(&window, QStringLiteral("entries_modal"));

    click(QStringLiteral("pickupButton"));
    ASSERT_EQ(topName(), QStringLiteral("sangriaModal"));
    auto* amount = find<QLineEdit>(QStringLiteral("movementAmount"));
    // Confirming with no amount keeps the dialog open.
    click(QStringLiteral("movementConfirm"));
    EXPECT_EQ(topName(), QStringLiteral("sangriaModal"));
    // The amount field fills from the right in cents: the keys 1250 give 12,50.
    QTest::keyClicks(amount, QStringLiteral("1250"));
    EXPECT_EQ(amount->text(), QStringLiteral("12,50"));
    testsupport::saveScreenshot(&window, QStringLiteral("sangria_modal"));
    // Return confirms just as the button does.
    QTest::keyClick(amount, Qt::Key_Return);
    EXPECT_TRUE(onFirstPage());
    ASSERT_TRUE(waitForTop(QStringLiteral("successDialog")));
    ASSERT_EQ(entryPosts().size(), 1U);
    const Json posted = Json::parse(entryPosts().front().body);
    // A sangria goes out as operation "D" under category 1 with an empty description.
    EXPECT_EQ(posted["category_id"], 1);
    EXPECT_EQ(posted["amount"], 12.5);
    EXPECT_EQ(posted["operation"], "D");
    EXPECT_EQ(posted["description"], "");
}

TEST_F(PositionModalTest, AMissingMovementCategoryGivesANoticeInsteadOfTheDialog) {
    // With the stored complement category removed, the complement button shows a notice instead of
    // its dialog.
    StorageService::storage().write(StorageService::kComplementId, nullptr);
    openPosition();
    click(QStringLiteral("entriesButton"));
    click(QStringLiteral("complementButton"));
    ASSERT_EQ(topName(), QStringLiteral("messageDialog"));
    // The expected text is the notice's title and body joined by a slash.
    EXPECT_TRUE(
        messageText().startsWith(QStringLiteral("Atenção/A empresa não tem uma categoria de Complemento")));
    click(QStringLiteral("messageButton"));
    EXPECT_EQ(topName(), QStringLiteral("entryPage"));
}

TEST_F(PositionModalTest, AnExpenseNeedsAnAmountAndGoesWithoutCategoryAsZero) {
    // Category names of 38 characters are shown whole and longer ones are cut to 38 followed by
    // "...": 39 x's become 38 x's and the dots.
    const std::string longName(39, 'x');
    session.backend().withData([&](standin::BackendData& data) {
        data.categories.push_back({{"id", 6}, {"name", std::string(38, 'y')}});
        data.categories.push_back({{"id", 7}, {"name", longName}});
    });
    openPosition();
    click(QStringLiteral("entriesButton"));
    click(QStringLiteral("newExpenseButton"));
    ASSERT_EQ(topName(), QStringLiteral("costModal"));
    auto* category = find<QComboBox>(QStringLiteral("expenseCategory"));
    // The two categories added here are the last two items, 5 and 6, of the seven.
    ASSERT_TRUE(waitUntil([&] { return category->count() == 7; }));
    EXPECT_EQ(category->itemText(5), QString(38, QLatin1Char('y')));
    EXPECT_EQ(category->itemText(6), QString(38, QLatin1Char('x')) + QStringLiteral("..."));

    // Index 2 is sent as category 3 in this data; the keys 1000 give 10,00.
    category->setCurrentIndex(2);
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("expenseAmount")), QStringLiteral("1000"));
    testsupport::saveScreenshot(&window, QStringLiteral("cost_modal"));
    click(QStringLiteral("confirmExpenseButton"));
    ASSERT_TRUE(waitUntil([&] { return entryPosts().size() == 1; }));
    EXPECT_EQ(Json::parse(entryPosts().back().body)["category_id"], 3);

    // A new expense dialog starts with no category; with no amount, confirm keeps it open.
    click(QStringLiteral("newExpenseButton"));
    click(QStringLiteral("confirmExpenseButton"));
    EXPECT_EQ(topName(), QStringLiteral("costModal"));
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("expenseAmount")), QStringLiteral("4590"));
    QTest::keyClicks(find<QPlainTextEdit>(QStringLiteral("expenseDescription")), QStringLiteral("Agua"));
    click(QStringLiteral("confirmExpenseButton"));
    EXPECT_NE(topName(), QStringLiteral("costModal"));
    ASSERT_TRUE(waitUntil([&] { return entryPosts().size() == 2; }));
    const Json posted = Json::parse(entryPosts().back().body);
    // With no category chosen the expense goes out as category 0 with an empty operation; the keys
    // 4590 become 45.9.
    EXPECT_EQ(posted["category_id"], 0);
    EXPECT_EQ(posted["amount"], 45.9);
    EXPECT_EQ(posted["operation"], "");
    EXPECT_EQ(posted["description"], "Agua");
}

TEST_F(PositionModalTest, AClosingTheDiskCannotRecordIsToldAndStillSent) {
    openPosition();
    click(QStringLiteral("closeCashierButton"));
    ASSERT_EQ(topName(), QStringLiteral("fecharCaixaModal"));
    // Makes the session's disk refuse to write, so storing the closed cashier fails.
    session.disk().refuseFromWrite(1);
    // "Confirmar" does nothing until the dialog has heard the open-cashier check.
    ASSERT_TRUE(waitUntil([&] {
        // Clicking inside the wait retries until the check has come back and the dialog closes.
        click(QStringLiteral("closingConfirm"));
        return topName() != QStringLiteral("fecharCaixaModal");
    }));
    ASSERT_TRUE(window.navigator().snackbarShowing());
    EXPECT_EQ(window.navigator().snackbarText(),
              QStringLiteral("Não foi possível salvar a sessão: disco cheio."));
    // The stored open cashier is still this one because the write failed, yet the closing request
    // still goes out once.
    EXPECT_EQ(StorageService::storage().read(StorageService::kCashierId).integer(), cashier);
    ASSERT_TRUE(waitForTop(QStringLiteral("successDialog")));
    testsupport::saveScreenshot(&window, QStringLiteral("close_cashier_not_saved"));
    EXPECT_EQ(requests("DELETE", "/private/v1/cashiers").size(), 1U);
}

TEST_F(PositionModalTest, ClosingSendsThePositionsClosingValueAndTheDepositThenShowsTheHistory) {
    // The position gives a closing of 432.10, which goes out as end_amount=432.1 whatever the
    // opening and the sales are.
    session.backend().overrideRoute(
        "GET", "/private/v1/cashiers/" + std::to_string(cashier),
        {200, "application/json",
         R"({"content":{"id":1,"opened_by":{"id":1,"name":"Operador Demo"},"payments":[],"closing":"432.10"}})"});
    openPosition();
    // The open-cashier check answers late: until then "Confirmar" does nothing.
    session.backend().hold("/private/v1/cashiers/check_cashier");
    click(QStringLiteral("closeCashierButton"));
    ASSERT_EQ(topName(), QStringLiteral("fecharCaixaModal"));
    // The keys 10000 fill to 100,00 and go out as deposit=100.0.
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("closingDeposit")), QStringLiteral("10000"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("closingDeposit"))->text(), QStringLiteral("100,00"));
    click(QStringLiteral("closingConfirm"));
    EXPECT_EQ(topName(), QStringLiteral("fecharCaixaModal"));
    testsupport::saveScreenshot(&window, QStringLiteral("close_cashier_modal"));
    // Two check requests: openPosition's, and the held one from the closing dialog.
    ASSERT_TRUE(waitUntil([&] { return requests("GET", "/private/v1/cashiers/check_cashier").size() == 2; }));
    session.backend().release("/private/v1/cashiers/check_cashier");
    ASSERT_TRUE(waitUntilNoRequestUnderWay());

    click(QStringLiteral("closingConfirm"));
    // The closing dialog closes at once and the stored open cashier becomes -1 before the success
    // dialog appears.
    EXPECT_EQ(topName(), QStringLiteral("positionModal"));
    EXPECT_EQ(StorageService::storage().read(StorageService::kCashierId).integer(), -1);
    ASSERT_TRUE(waitForTop(QStringLiteral("successDialog")));
    const auto closings = requests("DELETE", "/private/v1/cashiers");
    ASSERT_EQ(closings.size(), 1U);
    EXPECT_EQ(closings.front().target, "/private/v1/cashiers?end_amount=432.1&deposit=100.0");
    EXPECT_EQ(find<QLabel>(QStringLiteral("successText"))->text(),
              QStringLiteral("Caixa fechado com sucesso!"));
    // Two seconds after the success, the navigator holds only the home page, at index 1.
    scheduler.advance(2s);
    auto* home = dynamic_cast<shell::HomePage*>(window.navigator().topWidget());
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->selectedIndex(), 1);
    EXPECT_EQ(window.navigator().entryCount(), 1);
}

// A position whose closing value is null, as the backend sent it once: no closing goes out at an
// amount it did not give; asked again, the position carries it and the closing takes that value.
TEST_F(PositionModalTest, AClosingValueTheBackendLeftOutIsNeverSentButAskedForAgain) {
    addSale(cashier, "2024-05-17T10:00:00.000-03:00");
    const std::string position = "/private/v1/cashiers/" + std::to_string(cashier);
    session.backend().overrideRoute(
        "GET", position,
        {200, "application/json",
         R"({"content":{"id":1,"opened_by":{"id":1,"name":"Operador Demo"},"payments":[],"start_amount":null,
             "outgoing":null,"pickup":null,"complement":null,"total":null,"end_amount":null,"closing":null}})"});
    openPosition();
    // A null closing is shown as not informed.
    EXPECT_EQ(text(QStringLiteral("positionClosing")), QStringLiteral("não informado"));
    click(QStringLiteral("closeCashierButton"));
    ASSERT_EQ(topName(), QStringLiteral("fecharCaixaModal"));
    const QString unread = QStringLiteral("Não foi possível ler o valor de fechamento do caixa.");
    // The dialog reports that the closing value could not be read and keeps confirm disabled; a
    // click does nothing and no DELETE is sent.
    ASSERT_TRUE(waitUntil([&] { return failureText(QStringLiteral("closingCheckFailure")) == unread; }));
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("closingConfirm"))->isEnabled());
    click(QStringLiteral("closingConfirm"));
    EXPECT_EQ(topName(), QStringLiteral("fecharCaixaModal"));
    testsupport::saveScreenshot(&window, QStringLiteral("close_cashier_closing_value_unread"));
    ASSERT_TRUE(waitUntilNoRequestUnderWay());
    EXPECT_TRUE(requests("DELETE", "/private/v1/cashiers").empty());
    // Reads the cashier's status and end amount straight from the backend data.
    const auto stored = [this] {
        return session.backend().withData([this](standin::BackendData& data) {
            const Json* held = standin::BackendData::byId(data.cashiers, cashier);
            return std::pair{(*held)["status"], (*held)["end_amount"]};
        });
    };
    // The cashier is still open and has no end amount.
    EXPECT_EQ(stored(), std::pair(Json("OPEN"), Json()));

    // With the overrides gone, the retry asks again, gets the closing computed by the backend and
    // enables confirm.
    session.backend().clearOverrides();
    click(QStringLiteral("closingCheckFailureRetry"));
    ASSERT_TRUE(waitUntil([&] { return find<QPushButton>(QStringLiteral("closingConfirm"))->isEnabled(); }));
    EXPECT_EQ(failureText(QStringLiteral("closingCheckFailure")), QString());
    click(QStringLiteral("closingConfirm"));
    ASSERT_TRUE(waitForTop(QStringLiteral("successDialog")));
    const auto closings = requests("DELETE", "/private/v1/cashiers");
    ASSERT_EQ(closings.size(), 1U);
    // The opening 1234.50 and the sale's 65.80, as the backend counts them.
    EXPECT_EQ(closings.front().target, "/private/v1/cashiers?end_amount=1300.3&deposit=0.0");
    // The backend now holds the cashier as closed at 1300.30.
    EXPECT_EQ(stored(), std::pair(Json("CLOSED"), Json("1300.30")));
}

TEST_F(PositionModalTest, AnEmptyDepositClosesWithZero) {
    openPosition();
    click(QStringLiteral("closeCashierButton"));
    // Two check requests, the second from the closing dialog; waiting for them and for every
    // request to end lets confirm take effect.
    ASSERT_TRUE(waitUntil([&] { return requests("GET", "/private/v1/cashiers/check_cashier").size() == 2; }));
    ASSERT_TRUE(waitUntilNoRequestUnderWay());
    click(QStringLiteral("closingConfirm"));
    ASSERT_TRUE(waitUntil([&] { return requests("DELETE", "/private/v1/cashiers").size() == 1; }));
    // No deposit typed goes out as deposit=0.0; with no sales, the end amount is the 1234.50
    // opening.
    EXPECT_EQ(requests("DELETE", "/private/v1/cashiers").front().target,
              "/private/v1/cashiers?end_amount=1234.5&deposit=0.0");
}

TEST_F(PositionModalTest, TheClosingTakesNoConfirmationUntilTheCheckNamesAnOpenCashier) {
    openPosition();
    struct Case {
        const char* name;
        standin::RouteOverride check;
        QString shown;
    };
    // A failing check shows its reason after a fixed prefix; a 404 says no cashier is open.
    const Case cases[] = {
        {"check failing", kServerError,
         QStringLiteral("Não foi possível verificar o caixa aberto: ") + kServerErrorReason},
        {"no cashier open",
         {404, "application/json", R"({"messages":"Nenhum caixa aberto"})"},
         QStringLiteral("Nenhum caixa está aberto para ser fechado.")},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Each case opens the closing dialog with its own check answer and goes back to the
        // position afterwards.
        session.backend().overrideRoute("GET", "/private/v1/cashiers/check_cashier", each.check);
        click(QStringLiteral("closeCashierButton"));
        ASSERT_TRUE(waitUntil([&] { return !failureText(QStringLiteral("closingCheckFailure")).isEmpty(); }));
        EXPECT_EQ(failureText(QStringLiteral("closingCheckFailure")), each.shown);
        EXPECT_FALSE(find<QPushButton>(QStringLiteral("closingConfirm"))->isEnabled());
        click(QStringLiteral("closingConfirm"));
        EXPECT_EQ(topName(), QStringLiteral("fecharCaixaModal"));
        testsupport::saveScreenshot(&window,
                                    QStringLiteral("close_cashier_check_failed_%1").arg(&each - cases));
        window.navigator().back();
    }
    EXPECT_TRUE(requests("DELETE", "/private/v1/cashiers").empty());

    // The retry asks again; once the backend names the open cashier, the closing goes out.
    click(QStringLiteral("closeCashierButton"));
    ASSERT_TRUE(waitUntil([&] { return !failureText(QStringLiteral("closingCheckFailure")).isEmpty(); }));
    // Clearing the overrides before the retry lets the check name the open cashier.
    session.backend().clearOverrides();
    click(QStringLiteral("closingCheckFailureRetry"));
    ASSERT_TRUE(waitUntil([&] { return find<QPushButton>(QStringLiteral("closingConfirm"))->isEnabled(); }));
    // Once the check succeeds, the failure widget is gone, not just empty.
    EXPECT_FALSE(find<QWidget>(QStringLiteral("closingCheckFailure")));
    click(QStringLiteral("closingConfirm"));
    ASSERT_TRUE(waitForTop(QStringLiteral("successDialog")));
    EXPECT_EQ(requests("DELETE", "/private/v1/cashiers").size(), 1U);
}

TEST_F(PositionModalTest, TheCashiersSalesAndEntriesThatCannotBeLoadedSayWhy) {
    openPosition();
    const std::string sales = "/private/v1/cashiers/" + std::to_string(cashier) + "/sales";
    // A failed sales list shows as a message dialog over the position; failed entries show inside
    // their table.
    session.backend().overrideRoute("GET", sales, kServerError);
    click(QStringLiteral("cashierSalesButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog")));
    EXPECT_EQ(messageText(),
              QStringLiteral("Erro/Não foi possível carregar as vendas do caixa: ") + kServerErrorReason);
    testsupport::saveScreenshot(&window, QStringLiteral("cashier_sales_failed"));
    window.navigator().back();
    session.backend().clearOverrides();
    click(QStringLiteral("cashierSalesButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("salesCashier")));
    window.navigator().back();

    addEntry("", 150, 3, nullptr);
    const std::string entries = "/private/v1/cashiers/" + std::to_string(cashier) + "/entries";
    session.backend().overrideRoute("GET", entries, kServerError);
    click(QStringLiteral("entriesButton"));
    widgets::PaginatedTable* table = this->table(QStringLiteral("entriesTable"));
    // The entries table shows the failure in place with no rows, and its retry button is named
    // after the table.
    ASSERT_TRUE(waitUntil([&] { return !table->failureText().isEmpty(); }));
    EXPECT_EQ(table->failureText(),
              QStringLiteral("Não foi possível carregar os lançamentos do caixa: ") + kServerErrorReason);
    EXPECT_EQ(table->shownRowCount(), 0);
    testsupport::saveScreenshot(&window, QStringLiteral("entries_modal_failed"));
    session.backend().clearOverrides();
    click(QStringLiteral("entriesTableFailureRetry"));
    ASSERT_TRUE(waitUntil([&] { return table->shownRowCount() == 1; }));
    EXPECT_EQ(table->failureText(), QString());
}

} // namespace
