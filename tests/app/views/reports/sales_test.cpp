#include "app/navigator.h"
#include "app/views/reports/sales.h"
#include "app/widgets/paginated_table.h"
#include "support/no_request_under_way.h"
#include "support/screen_fixture.h"
#include "support/screenshot.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

namespace {

using namespace std::chrono_literals;
using testsupport::waitUntil;
using testsupport::waitUntilNoRequestUnderWay;

const std::string kReportPath = "/reports/sales_per_professional";

class SalesReportTest : public testsupport::ScreenFixture {
protected:
    void answerReport(const std::string& professionals) {
        // Wraps the given JSON array under "professionals", so passing "[]" answers an empty
        // report.
        session.backend().overrideRoute(
            "GET", kReportPath, {200, "application/json", R"({"professionals": )" + professionals + "}"});
    }
    void openPage(int rows) {
        window.navigator().replaceAllWithHome(8);
        ASSERT_TRUE(page());
        // Waiting for exactly one fetch as well as the row count means a test starts right after
        // the first report request.
        ASSERT_TRUE(waitUntil([&] { return table()->shownRowCount() == rows && fetches() == 1; }));
    }
    reports::Sales* page() const { return find<reports::Sales>(QStringLiteral("Sales")); }
    widgets::PaginatedTable* table() const {
        return find<widgets::PaginatedTable>(QStringLiteral("salesPerProfessionalTable"));
    }
    // Reads columns 0 to 5 of the given table, or of the report table when none is given.
    QStringList rowTexts(int row, widgets::PaginatedTable* of = nullptr) const {
        widgets::PaginatedTable* shown = of ? of : table();
        QStringList texts;
        for (int column = 0; column < 6; ++column)
            texts << shown->cellText(row, column);
        return texts;
    }
    // The totals row is read at index `shownRowCount()`, for example row 2 when two professionals
    // are shown.
    QStringList totals() const { return rowTexts(table()->shownRowCount()); }
    std::size_t fetches() const { return requests("GET", kReportPath).size(); }
    std::string lastQuery() const {
        // Strips the report path off the last request's target, leaving only its query string, for
        // example "?start_date=...".
        return requests("GET", kReportPath).back().target.substr(kReportPath.size());
    }
};

QString money(const char* amount) {
    // Amounts are expected after "R$" and a no-break space, as the page formats them.
    return QStringLiteral("R$\u00A0") + QString::fromUtf8(amount);
}

TEST_F(SalesReportTest, ARowWithoutSalesHasNoAverageAndTheTotalsSumTheRows) {
    answerReport(R"([
        {"professional_name": "Ana Souza", "sales_count": 2, "products_total": 10.0, "services_total": 20.0,
         "products_services_total": 30.0, "payments": [0, 30.0]},
        {"professional_name": "Bruno Lima", "sales_count": 0, "products_total": 0, "services_total": 0,
         "products_services_total": 0, "payments": []}])");
    openPage(2);
    testsupport::saveScreenshot(&window, QStringLiteral("sales_per_professional"));
    // Before any date is picked, both bounds carry the same moment, with the space and colons
    // percent-encoded.
    EXPECT_EQ(lastQuery(),
              "?start_date=2024-05-17%2014%3A30%3A00.000&end_date=2024-05-17%2014%3A30%3A00.000");
    // The fifth column is the average per sale: 30,00 over 2 sales gives 15,00. A professional
    // with no sales shows 0,00 there instead of a division by zero.
    EXPECT_EQ(rowTexts(0), (QStringList{QStringLiteral("Ana Souza"), QStringLiteral("2"), money("10,00"),
                                        money("20,00"), money("15,00"), money("30,00")}));
    EXPECT_EQ(rowTexts(1), (QStringList{QStringLiteral("Bruno Lima"), QStringLiteral("0"), money("0,00"),
                                        money("0,00"), money("0,00"), money("0,00")}));
    // The totals average is the sum of the totals over the sum of the sales, here 30,00 / 2 =
    // 15,00.
    EXPECT_EQ(totals(), (QStringList{QStringLiteral("TOTAL"), QStringLiteral("2"), money("10,00"),
                                     money("20,00"), money("15,00"), money("30,00")}));
}

TEST_F(SalesReportTest, AMissingAmountAndAnIntegerOneKeepTheTotalsEqualToTheRowsShown) {
    answerReport(R"([
        {"professional_name": "Ana Souza", "sales_count": 3, "products_total": 10.5,
         "products_services_total": 10.5, "payments": []},
        {"professional_name": "Bruno Lima", "sales_count": 1, "products_total": 20, "services_total": 40,
         "products_services_total": 60, "payments": []}])");
    openPage(2);
    // The missing "services_total" shows 0,00, and the average is 10,50 / 3 = 3,50.
    EXPECT_EQ(rowTexts(0), (QStringList{QStringLiteral("Ana Souza"), QStringLiteral("3"), money("10,50"),
                                        money("0,00"), money("3,50"), money("10,50")}));
    EXPECT_EQ(rowTexts(1), (QStringList{QStringLiteral("Bruno Lima"), QStringLiteral("1"), money("20,00"),
                                        money("40,00"), money("60,00"), money("60,00")}));
    // The totals average is 70,50 / 4 = 17,625, shown rounded to 17,63. The integer amounts add up
    // like the decimal ones.
    EXPECT_EQ(totals(), (QStringList{QStringLiteral("TOTAL"), QStringLiteral("4"), money("30,50"),
                                     money("40,00"), money("17,63"), money("70,50")}));
}

TEST_F(SalesReportTest, PaymentAmountsAreNamedByThePaymentMethodsAtTheirPositions) {
    session.backend().overrideRoute(
        "GET", "/private/v1/payment_methods/list",
        {200, "application/json",
         R"({"content": [{"id": 1, "name": "Dinheiro"}, {"id": 7, "name": "Pix"}]})"});
    answerReport(R"([{"professional_name": "Ana Souza", "sales_count": 2, "products_total": 75.0,
        "services_total": 0.0, "products_services_total": 75.0, "payments": [0, 50, "25.00", 10]}])");
    openPage(1);
    click(QStringLiteral("paymentMethods0"));
    ASSERT_EQ(topName(), QStringLiteral("paymentMethodsDialog"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("paymentMethodsTitle"))->text(),
              QStringLiteral("Métodos de Pagamentos \nAna Souza"));
    auto* methods = find<widgets::PaginatedTable>(QStringLiteral("paymentMethodsTable"));
    // The method names arrive after the dialog opens, so the test waits for the first name to
    // appear.
    ASSERT_TRUE(waitUntil([&] { return methods->cellText(0, 0) == QStringLiteral("Dinheiro"); }));
    // Three rows come from four entries: the first entry is not listed, the next two take the
    // methods' names in list order, and the fourth has no method left and an empty name. The
    // string "25.00" reads as an amount just like the numbers.
    ASSERT_EQ(methods->shownRowCount(), 3);
    const std::pair<QString, QString> rows[] = {{QStringLiteral("Dinheiro"), money("50,00")},
                                                {QStringLiteral("Pix"), money("25,00")},
                                                {QString(), money("10,00")}};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(methods->cellText(row, 0), rows[row].first) << row;
        EXPECT_EQ(methods->cellText(row, 1), rows[row].second) << row;
    }
    testsupport::saveScreenshot(&window, QStringLiteral("payment_methods_dialog"));
    click(QStringLiteral("paymentMethodsClose"));
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
}

TEST_F(SalesReportTest, TheStandInsSalesReachTheReportAndItsPaymentMethods) {
    const qint64 cashier = openCashier();
    addSale(cashier, "2024-05-17T10:15:00.000-03:00");
    // The canceled sale is left out, so the report counts one sale.
    addSale(cashier, "2024-05-17T11:15:00.000-03:00", {{"status", "CANCELED"}});
    openPage(1);
    EXPECT_EQ(rowTexts(0), (QStringList{QStringLiteral("Ana Souza"), QStringLiteral("1"), money("65,80"),
                                        money("0,00"), money("65,80"), money("65,80")}));
    click(QStringLiteral("paymentMethods0"));
    auto* methods = find<widgets::PaginatedTable>(QStringLiteral("paymentMethodsTable"));
    ASSERT_TRUE(waitUntil([&] { return methods->cellText(0, 0) == QStringLiteral("Dinheiro"); }));
    EXPECT_EQ(methods->cellText(0, 1), money("65,80"));
    // The whole amount sits under "Dinheiro", and the second method is listed with 0,00.
    EXPECT_EQ(methods->cellText(1, 1), money("0,00"));
}

TEST_F(SalesReportTest, APeriodIsAskedForOnceItsEndIsPickedAndACancelledEndAsksNothing) {
    answerReport("[]");
    openPage(0);
    // Two dates are queued because clicking the start button opens the start picker and then the
    // end picker in turn.
    datePicker.queue(QDate(2024, 5, 1));
    datePicker.queue(QDate(2024, 5, 10));
    click(QStringLiteral("saleStartDateButton"));
    ASSERT_EQ(datePicker.requests().size(), 2U);
    EXPECT_EQ(datePicker.requests()[0].initial, kToday);
    EXPECT_EQ(datePicker.requests()[1].initial, kToday);
    // Both pickers open on today, and the end picker allows dates from 2000-01-01 to 2100-01-01.
    EXPECT_EQ(datePicker.requests()[1].first, QDate(2000, 1, 1));
    EXPECT_EQ(datePicker.requests()[1].last, QDate(2100, 1, 1));
    ASSERT_TRUE(waitUntil([&] { return fetches() == 2; }));
    EXPECT_EQ(lastQuery(),
              "?start_date=2024-05-01%2000%3A00%3A00.000&end_date=2024-05-10%2000%3A00%3A00.000");

    // A new start whose end is cancelled shows, but the report keeps its period.
    datePicker.queue(QDate(2024, 4, 1));
    // A null answer cancels the end picker.
    datePicker.queue(std::nullopt);
    click(QStringLiteral("saleStartDateButton"));
    EXPECT_EQ(datePicker.requests().size(), 4U);
    EXPECT_EQ(find<QPushButton>(QStringLiteral("saleStartDateButton"))->text(), QStringLiteral("01/04/2024"));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("saleEndDateButton"))->text(), QStringLiteral("10/05/2024"));
    ASSERT_TRUE(waitUntilNoRequestUnderWay());
    EXPECT_EQ(fetches(), 2U);
    // The start button already shows the new date, but the page state keeps May 1 and no report is
    // fetched.
    EXPECT_EQ(page()->state().startDate, QDateTime(QDate(2024, 5, 1), QTime(0, 0)));
    testsupport::saveScreenshot(&window, QStringLiteral("sales_per_professional_new_start"));

    // The end alone opens its picker; an end before the start goes as chosen.
    datePicker.queue(QDate(2024, 3, 1));
    click(QStringLiteral("saleEndDateButton"));
    // The end button alone opens a single picker, starting from the current end date.
    EXPECT_EQ(datePicker.requests().back().initial, QDate(2024, 5, 10));
    ASSERT_TRUE(waitUntil([&] { return fetches() == 3; }));
    EXPECT_EQ(lastQuery(),
              "?start_date=2024-04-01%2000%3A00%3A00.000&end_date=2024-03-01%2000%3A00%3A00.000");
}

} // namespace
