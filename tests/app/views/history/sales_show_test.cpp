/*
 * Tests the sales history page: the list request and its day and salesman filters, row order and
 * cells, which row actions appear, the cancel dialog and its delayed refresh, paging after that
 * refresh, failed cancellations and salesmen lists, and the new-sale button. Each test seeds sales
 * with addSale before calling openHistory. openHistory resets to the history tab and waits until
 * the page reports its sales loaded and enough list GETs have been recorded. Time runs through the
 * fixture's scheduler, so delays such as the refresh after a cancellation fire only when a test
 * advances it.
 */
#include "app/navigator.h"
#include "app/views/history/sales_show.h"
#include "app/views/shell/home_page.h"
#include "app/widgets/paginated_table.h"
#include "app/widgets/table_model.h"
#include "core/runtime/app_settings.h"
#include "support/faulty_backend.h"
#include "support/no_request_under_way.h"
#include "support/screen_fixture.h"
#include "support/screenshot.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

using namespace std::chrono_literals;
using testsupport::waitUntil;
using testsupport::waitUntilNoRequestUnderWay;

// The list endpoint. GET counts on it show each fetch, and its targets show the filters sent.
const std::string kListPath = "/private/v1/sales/list";
// The default sale time, 10:15 today, which rows show as 17/05/2024 10:15.
const std::string kTodayMorning = "2024-05-17T10:15:00.000-03:00";

class SalesShowTest : public testsupport::ScreenFixture {
protected:
    SalesShowTest() : cashier(openCashier()) {}

    history::SalesShow* page() const { return find<history::SalesShow>(QStringLiteral("SalesShow")); }
    widgets::PaginatedTable* table() const {
        return find<widgets::PaginatedTable>(QStringLiteral("salesTable"));
    }
    // answers is the least number of list GETs to wait for. It defaults to the single first load.
    void openHistory(std::size_t answers = 1) {
        window.navigator().replaceAllWithHome(1);
        ASSERT_TRUE(waitUntil([&] { return page() && page()->state().salesLoaded; }));
        ASSERT_TRUE(waitUntil([&] { return requests("GET", kListPath).size() >= answers; }));
    }
    // Sale ids read from column 1, in shown order.
    std::vector<qint64> shownIds() const {
        std::vector<qint64> ids;
        for (int row = 0; row < table()->shownRowCount(); ++row)
            ids.push_back(table()->cellText(row, 1).toLongLong());
        return ids;
    }
    // Counts the icons on the customer cell, column 3. A row without a cell counts 0.
    std::size_t customerIcons(int row) const {
        const auto* model = qobject_cast<const widgets::TableModel*>(table()->view()->model());
        const widgets::TableCell* cell = model->cell(model->index(row, 3));
        return cell ? cell->icons.size() : 0;
    }
    bool hasButton(const QString& name) const { return find<QToolButton>(name) != nullptr; }
    std::size_t listRequests() const { return requests("GET", kListPath).size(); }

    const qint64 cashier;
};

// Seeds four sales today, including one of another cashier, one cancelled and one with a customer,
// plus one on the day before that must not show.
TEST_F(SalesShowTest, ListsTodaysSalesLastFirstWithTheActionsEachAllows) {
    const qint64 counter = addSale(cashier, kTodayMorning);
    const qint64 otherCashier = addSale(1, "2024-05-17T10:40:00.000-03:00");
    const qint64 canceled = addSale(cashier, "2024-05-17T11:05:00.000-03:00", {{"status", "CANCELED"}});
    const qint64 customer = addSale(cashier, "2024-05-17T11:30:00.000-03:00",
                                    {{"customer", {{"id", 1}, {"short_name", "Maria Oliveira"}}},
                                     {"authorization_xml", "<CFe/>"},
                                     {"status", "ISSUED"},
                                     {"sale_items",
                                      {{{"item_type", "Service"},
                                        {"item_id", 1},
                                        {"item_name", "Corte"},
                                        {"qty", "1.000"},
                                        {"price", "0.00"},
                                        {"subtotal", "0.00"},
                                        {"discount", "0.00"},
                                        {"used_points", 120}}}}});
    addSale(cashier, "2024-05-16T18:00:00.000-03:00"); // another day

    openHistory();
    // An empty salesman_id asks for every salesman.
    EXPECT_EQ(requests("GET", kListPath).front().target,
              kListPath + "?start_date=2024-05-17%2014%3A30%3A00.000&end_date=2024-05-17%2014%3A30%3A00.000"
                          "&salesman_id=");
    // Newest first: 11:30, 11:05, 10:40, 10:15. The sale from the day before is left out.
    EXPECT_EQ(shownIds(), (std::vector<qint64>{customer, canceled, otherCashier, counter}));
    EXPECT_EQ(table()->cellText(3, 2), QStringLiteral("17/05/2024 10:15"));
    EXPECT_EQ(table()->cellText(3, 3), QStringLiteral("Venda Balcão"));
    EXPECT_EQ(table()->cellText(0, 3), QStringLiteral("Maria Oliveira"));
    EXPECT_EQ(table()->cellText(3, 4), QStringLiteral("Ana Souza"));
    EXPECT_EQ(table()->cellText(3, 6), QStringLiteral("R$\u00A065,80"));

    struct Actions {
        qint64 sale;
        bool cancel;
        bool email;
    };
    // Every row can be viewed. Cancel is offered only for the open cashier's sales that are not
    // cancelled, and e-mail only for the sale with a customer and an authorization XML.
    for (const Actions& expected : {Actions{counter, true, false}, Actions{otherCashier, false, false},
                                    Actions{canceled, false, false}, Actions{customer, true, true}}) {
        EXPECT_TRUE(hasButton(QStringLiteral("viewSale%1").arg(expected.sale))) << expected.sale;
        EXPECT_EQ(hasButton(QStringLiteral("cancelSale%1").arg(expected.sale)), expected.cancel)
            << expected.sale;
        EXPECT_EQ(hasButton(QStringLiteral("emailSale%1").arg(expected.sale)), expected.email)
            << expected.sale;
    }
    testsupport::saveScreenshot(&window, QStringLiteral("history_page"));
}

TEST_F(SalesShowTest, TheCustomerCellShowsTheCoinForAPriceOfZeroAndTheCashNoteForPointsUsedOrUnsaid) {
    const Json maria{{"id", 1}, {"short_name", "Maria Oliveira"}};
    // One service; a null value leaves its key out of the item.
    const auto item = [](const Json& price, const Json& usedPoints) {
        Json service{{"item_type", "Service"}, {"item_id", 1},       {"item_name", "Corte"},
                     {"qty", "1.000"},         {"subtotal", "0.00"}, {"discount", "0.00"}};
        if (!price.is_null())
            service["price"] = price;
        if (!usedPoints.is_null())
            service["used_points"] = usedPoints;
        return Json{{"sale_items", {service}}};
    };
    struct Case {
        const char* name;
        Json customer;
        Json items;
        std::size_t icons;
    };
    // Icons expected per case. With a customer, price 0.00 gives the coin, so 0.00 with 120 points
    // gives 2 icons and 0.00 with 0 points gives 1. A missing price gives no coin. Missing points
    // count as used and give the cash note even without a customer. A counter sale never shows the
    // coin.
    const Case cases[] = {
        {"courtesy and points", maria, item("0.00", 120), 2},
        {"courtesy alone", maria, item("0.00", 0), 1},
        {"no price is no courtesy", maria, item(nullptr, 0), 0},
        {"points unsaid count as used", nullptr, item("10.00", nullptr), 1},
        {"a counter sale never shows the coin", nullptr, item("0.00", 0), 0},
    };
    std::vector<qint64> ids;
    for (const Case& c : cases) {
        Json changes = c.items;
        changes["customer"] = c.customer;
        ids.push_back(addSale(cashier, kTodayMorning, changes));
    }
    openHistory();
    ASSERT_EQ(table()->shownRowCount(), static_cast<int>(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // All cases share one time and the last added shows first, so case i sits on row 4 - i.
        const int row = static_cast<int>(std::size(cases) - 1 - i); // the last sale first
        EXPECT_EQ(table()->cellText(row, 1).toLongLong(), ids[i]) << cases[i].name;
        EXPECT_EQ(customerIcons(row), cases[i].icons) << cases[i].name;
    }
    testsupport::saveScreenshot(&window, QStringLiteral("history_customer_icons"));
}

TEST_F(SalesShowTest, FiltersAskForThePickedDayAndSalesmanAndOnlyTheLatestAnswerShows) {
    const qint64 yesterday = addSale(cashier, "2024-05-16T09:00:00.000-03:00");
    // The first load is answered last, with a stale list.
    const std::string firstLoad =
        kListPath + "?start_date=2024-05-17%2014%3A30%3A00.000&end_date=2024-05-17%2014%3A30%3A00.000"
                    "&salesman_id=";
    // hold stalls the answer to the first load until release, so it can arrive after a newer
    // request.
    session.backend().hold(firstLoad);
    window.navigator().replaceAllWithHome(1);
    ASSERT_TRUE(waitUntil([&] { return listRequests() == 1; }));

    datePicker.queue(QDate(2024, 5, 16));
    click(QStringLiteral("saleDateField"));
    ASSERT_EQ(datePicker.requests().size(), 1U);
    EXPECT_EQ(datePicker.requests().front().first, QDate(2000, 1, 1));
    // Here the last pickable day is today, so future days cannot be chosen.
    EXPECT_EQ(datePicker.requests().front().last, kToday);
    EXPECT_EQ(find<QAbstractButton>(QStringLiteral("saleDateField"))->text(), QStringLiteral("16/05/2024"));
    ASSERT_TRUE(waitUntil([&] { return shownIds() == std::vector<qint64>{yesterday}; }));
    EXPECT_EQ(requests("GET", kListPath).back().target,
              kListPath + "?start_date=2024-05-16%2000%3A00%3A00.000&end_date=2024-05-16%2000%3A00%3A00.000"
                          "&salesman_id=");
    // The stale answer to the first load arrives now and is dropped.
    session.backend().overrideRoute("GET", kListPath,
                                    {200, "application/json",
                                     R"({"content":{"sales":[{"id":999,"cashier":{"id":1},"sale_items":[],)"
                                     R"("sale_payments":[]}]}})"});
    session.backend().release(firstLoad);
    ASSERT_TRUE(waitUntilNoRequestUnderWay());
    // Only the latest request's answer shows, so the stale list is dropped.
    EXPECT_EQ(shownIds(), std::vector<qint64>{yesterday});
    session.backend().clearOverrides();

    auto* salesman = find<QComboBox>(QStringLiteral("salesmanFilter"));
    // Waits for the salesmen list to load into the filter.
    ASSERT_TRUE(waitUntil([&] { return salesman->count() == 4; }));
    const int bruno = salesman->findText(QStringLiteral("Bruno Lima"));
    salesman->setCurrentIndex(bruno);
    // setCurrentIndex does not emit activated, so the test emits it as a user's pick would.
    emit salesman->activated(bruno);
    ASSERT_TRUE(waitUntil([&] { return shownIds().empty(); }));
    // That salesman is sent by id, here 3.
    EXPECT_TRUE(requests("GET", kListPath).back().target.ends_with("&salesman_id=3"));
    salesman->setCurrentIndex(0);
    emit salesman->activated(0);
    ASSERT_TRUE(waitUntil([&] { return shownIds() == std::vector<qint64>{yesterday}; }));
    EXPECT_TRUE(requests("GET", kListPath).back().target.ends_with("&salesman_id="));

    // A cancelled picker changes nothing.
    const std::size_t before = listRequests();
    datePicker.queue(std::nullopt);
    click(QStringLiteral("saleDateField"));
    EXPECT_EQ(find<QAbstractButton>(QStringLiteral("saleDateField"))->text(), QStringLiteral("16/05/2024"));
    ASSERT_TRUE(waitUntilNoRequestUnderWay());
    // A cancelled picker keeps the day and sends no request.
    EXPECT_EQ(listRequests(), before);
}

TEST_F(SalesShowTest, CancellingWithAReasonSendsTheDeleteAndTheListComesAgainFourSecondsLater) {
    const qint64 sale = addSale(cashier, kTodayMorning);
    openHistory();
    click(QStringLiteral("cancelSale%1").arg(sale));
    ASSERT_EQ(topName(), QStringLiteral("cancelSaleDialog"));
    // Confirming with an empty reason shows an error and keeps the dialog open.
    click(QStringLiteral("cancelReasonConfirm"));
    EXPECT_TRUE(find<QLabel>(QStringLiteral("cancelReasonError")));
    testsupport::saveScreenshot(&window, QStringLiteral("cancel_sale_dialog"));
    QTest::keyClicks(find<QPlainTextEdit>(QStringLiteral("cancelReasonField")),
                     QStringLiteral("Cliente desistiu"));
    QTest::keyClick(find<QPlainTextEdit>(QStringLiteral("cancelReasonField")), Qt::Key_Return);
    // Return submits the reason, and the dialog closes before the reply arrives.
    EXPECT_TRUE(dynamic_cast<shell::HomePage*>(window.navigator().topWidget()));

    ASSERT_TRUE(waitForTop(QStringLiteral("successDialog")));
    const auto deletes = requests("DELETE", "/private/v1/pos/");
    ASSERT_EQ(deletes.size(), 1U);
    // The reason goes URL-encoded in the query of the DELETE.
    EXPECT_EQ(deletes.front().target,
              "/private/v1/pos/" + std::to_string(sale) + "?reason_for_cancel=Cliente%20desistiu");
    const std::size_t before = listRequests();
    // The refresh fires at exactly four seconds: nothing at 3999 ms, a fetch after one more
    // millisecond.
    scheduler.advance(3999ms);
    EXPECT_EQ(listRequests(), before);
    scheduler.advance(1ms);
    ASSERT_TRUE(waitUntil([&] { return listRequests() == before + 1; }));
    // After the refresh the sale shows as cancelled, losing its cancel button but still viewable.
    ASSERT_TRUE(waitUntil([&] { return !hasButton(QStringLiteral("cancelSale%1").arg(sale)); }));
    EXPECT_TRUE(hasButton(QStringLiteral("viewSale%1").arg(sale)));
}

TEST_F(SalesShowTest, TheRefreshAfterACancellationKeepsThePageWhileANewFilterStartsOnTheFirst) {
    std::vector<qint64> sales;
    // Minutes 10 to 34 give 25 sales. At ten rows a page, row r holds sales[24 - r], so page 1
    // shows sales[14] down to sales[5].
    for (int minute = 10; minute < 35; ++minute) // three pages, the last sale first
        sales.push_back(addSale(cashier, "2024-05-17T10:" + std::to_string(minute) + ":00.000-03:00"));
    openHistory();
    const auto pageLabel = [this] { return find<QLabel>(QStringLiteral("salesTablePageLabel"))->text(); };
    const auto cancelOnShownPage = [&](qint64 sale) {
        click(QStringLiteral("cancelSale%1").arg(sale));
        QTest::keyClicks(find<QPlainTextEdit>(QStringLiteral("cancelReasonField")),
                         QStringLiteral("Duplicada"));
        click(QStringLiteral("cancelReasonConfirm"));
        ASSERT_TRUE(waitForTop(QStringLiteral("successDialog")));
        const std::size_t before = listRequests();
        scheduler.advance(history::SalesShow::kRefreshDelay);
        ASSERT_TRUE(waitUntil([&] { return listRequests() == before + 1; }));
        ASSERT_TRUE(waitUntil([&] { return !hasButton(QStringLiteral("cancelSale%1").arg(sale)); }));
    };

    click(QStringLiteral("salesTableNextPage"));
    ASSERT_EQ(table()->page(), 1);
    cancelOnShownPage(sales[10]);
    EXPECT_EQ(table()->page(), 1);
    // The refresh kept page 1, whose label reads rows 11 to 20 of 25.
    EXPECT_EQ(pageLabel(), QStringLiteral("11–20 de 25"));
    EXPECT_TRUE(hasButton(QStringLiteral("viewSale%1").arg(sales[10])));
    testsupport::saveScreenshot(&window, QStringLiteral("history_refreshed_on_page_2"));

    // A page that is gone after the refresh gives the first one.
    click(QStringLiteral("salesTableNextPage"));
    ASSERT_EQ(table()->page(), 2);
    // Removes the five newest sales from the backend. Only 20 remain, so page 2, which held
    // sales[4] to sales[0], no longer exists after the refresh.
    session.backend().withData([](standin::BackendData& data) {
        for (int newest = 0; newest < 5; ++newest)
            data.sales.erase(data.sales.end() - 1);
    });
    cancelOnShownPage(sales[0]);
    EXPECT_EQ(table()->page(), 0);

    click(QStringLiteral("salesTableNextPage"));
    ASSERT_EQ(table()->page(), 1);
    // A new filter always returns the table to page 0, even from page 1.
    datePicker.queue(QDate(2024, 5, 16));
    click(QStringLiteral("saleDateField"));
    ASSERT_TRUE(waitUntil([&] { return shownIds().empty(); }));
    EXPECT_EQ(table()->page(), 0);
}

TEST_F(SalesShowTest, AFailedCancellationShowsErroWithWhyAndTheRowKeepsItsStatus) {
    testsupport::FaultyBackend backend(session.backend());
    std::vector<testsupport::BackendFault> faults =
        testsupport::backendFaults("messages", QStringLiteral("Venda já faturada"));
    // Adds a 422 reply carrying the backend's own message, marked as explained.
    faults.push_back({QStringLiteral("refused"),
                      standin::RouteOverride{422, "application/json", R"({"messages":"Venda já faturada"})"},
                      QStringLiteral("Venda já faturada"), true});
    for (const testsupport::BackendFault& fault : faults) {
        SCOPED_TRACE(fault.name.toStdString());
        const qint64 sale = addSale(cashier, kTodayMorning);
        openHistory();
        ASSERT_TRUE(waitUntil([&] { return hasButton(QStringLiteral("cancelSale%1").arg(sale)); }));
        backend.fail("DELETE", "/private/v1/pos/" + std::to_string(sale), fault);
        // Only a refusal in the backend's own words tells the sale was not cancelled. A dropped
        // connection, or a 5xx (which a front in place of the backend may give), may leave the
        // backend still cancelling: the sale, still not cancelled after the pause, may have been.
        const bool mayStillBeUnderWay = fault.name != QStringLiteral("refused");
        const std::size_t before = listRequests();
        click(QStringLiteral("cancelSale%1").arg(sale));
        QTest::keyClicks(find<QPlainTextEdit>(QStringLiteral("cancelReasonField")),
                         QStringLiteral("Valor errado"));
        click(QStringLiteral("cancelReasonConfirm"));
        if (mayStillBeUnderWay) {
            // Lets the failed DELETE finish, then advances past the request deadline so the page's
            // pause before re-checking the sale elapses.
            settle();
            scheduler.advance(AppSettings::requestDeadline());
        }
        ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog")));
        EXPECT_EQ(messageText(),
                  mayStillBeUnderWay
                      ? QStringLiteral("Atenção/A venda pode ter sido cancelada. Confira em Vendas "
                                       "antes de cancelar de novo.")
                      : QStringLiteral("Erro/Não foi possivel cancelar a venda!"));
        EXPECT_TRUE(testsupport::matchesWhole(
            messageReason(),
            mayStillBeUnderWay ? fault.reason + QRegularExpression::escape(QStringLiteral(
                                                    "; não foi possível conferir se a venda foi cancelada: o "
                                                    "servidor ainda pode estar processando o pedido"))
                               : fault.reason));
        testsupport::saveScreenshot(&window, QStringLiteral("history_cancel_failed_") + fault.name);

        // With the route restored, four seconds covers the single refresh that follows a
        // cancellation.
        backend.mend();
        // The history is refreshed once after the cancellation, during the pause or now.
        scheduler.advance(4s);
        ASSERT_TRUE(waitUntil([&] { return listRequests() == before + 1; }));
        ASSERT_TRUE(waitUntilNoRequestUnderWay());
        // The sale is still DONE in the backend and its row still offers cancel.
        EXPECT_EQ(session.backend().withData([sale](standin::BackendData& data) {
            return (*standin::BackendData::byId(data.sales, sale))["status"];
        }),
                  "DONE");
        EXPECT_TRUE(hasButton(QStringLiteral("cancelSale%1").arg(sale)));
    }
}

// A list with only "Todos os Vendedores" would read as a company without salesmen.
TEST_F(SalesShowTest, AFailedSalesmenListSaysWhyInTheFilterAndComesWithTheTablesRetry) {
    testsupport::FaultyBackend backend(session.backend());
    addSale(cashier, kTodayMorning);
    for (const testsupport::BackendFault& fault :
         testsupport::backendFaults("messages", QStringLiteral("Sessão expirada"))) {
        SCOPED_TRACE(fault.name.toStdString());
        // Only the salesmen list fails, while the sales list still loads.
        backend.fail("GET", "/private/v1/users/list", fault);
        openHistory();
        ASSERT_TRUE(waitUntil([&] { return !page()->state().salesmenFailure.isEmpty(); }));
        const QString failure =
            QRegularExpression::escape(QStringLiteral("Não foi possível carregar os vendedores: ")) +
            fault.reason;
        EXPECT_TRUE(testsupport::matchesWhole(table()->failureText(), failure));
        auto* salesman = find<QComboBox>(QStringLiteral("salesmanFilter"));
        // Besides the all-salesmen entry, the filter holds one disabled line carrying the failure
        // text.
        ASSERT_EQ(salesman->count(), 2);
        EXPECT_EQ(salesman->itemText(0), QStringLiteral("Todos os Vendedores"));
        EXPECT_TRUE(testsupport::matchesWhole(salesman->itemText(1), failure));
        EXPECT_FALSE(qobject_cast<QStandardItemModel*>(salesman->model())->item(1)->isEnabled());
        testsupport::saveScreenshot(&window, QStringLiteral("history_salesmen_failed_") + fault.name);
        salesman->showPopup();
        testsupport::saveScreenshot(salesman->view()->window(),
                                    QStringLiteral("history_salesmen_failed_%1_list").arg(fault.name));
        salesman->hidePopup();

        backend.mend();
        // The table's retry also reloads the salesmen, so the filter fills once the route is
        // mended.
        click(QStringLiteral("salesTableFailureRetry"));
        ASSERT_TRUE(waitUntil([&] { return salesman->count() == 4; }));
        EXPECT_NE(salesman->findText(QStringLiteral("Bruno Lima")), -1);
        EXPECT_TRUE(waitUntil([&] { return table()->failureText().isEmpty(); }));
    }
}

TEST_F(SalesShowTest, AFailedFiscalCancellationShowsItsReasonAndSendsNothing) {
    // With the device library missing, the fiscal cancellation of an issued sale fails locally.
    useCompany(1, {{"sat_model", "MISSING"}});
    const qint64 sale = addSale(cashier, kTodayMorning,
                                {{"status", "ISSUED"},
                                 {"access_key", "35240511222333000181590000123450000421234567"},
                                 {"emission_at", "2024-05-17T14:00:00.000-03:00"}});
    openHistory();
    click(QStringLiteral("cancelSale%1").arg(sale));
    QTest::keyClicks(find<QPlainTextEdit>(QStringLiteral("cancelReasonField")), QStringLiteral("Troca"));
    click(QStringLiteral("cancelReasonConfirm"));
    ASSERT_EQ(topName(), QStringLiteral("messageDialog"));
    EXPECT_TRUE(messageText().startsWith(QStringLiteral("Erro/Erro no cancelamento da ultima venda\n")))
        << messageText().toStdString();
    click(QStringLiteral("messageButton"));
    // Dismissing the error returns to the cancel dialog, and no DELETE was ever sent.
    EXPECT_EQ(topName(), QStringLiteral("cancelSaleDialog"));
    EXPECT_TRUE(requests("DELETE", "/private/v1/pos/").empty());
}

TEST_F(SalesShowTest, NovaPushesTheSalesPageOverTheHistoryWhichKeepsItsFilters) {
    openHistory();
    datePicker.queue(QDate(2024, 5, 10));
    click(QStringLiteral("saleDateField"));
    // Kept so the test can check that going back shows the very same widget.
    QWidget* history = window.navigator().currentPage();
    click(QStringLiteral("newSaleButton"));
    // New sale pushes a home page over the history rather than replacing it, with tab 0 selected.
    ASSERT_EQ(window.navigator().entryCount(), 2);
    auto* pushed = dynamic_cast<shell::HomePage*>(window.navigator().currentPage());
    ASSERT_NE(pushed, nullptr);
    EXPECT_EQ(pushed->selectedIndex(), 0);
    window.navigator().back();
    EXPECT_EQ(window.navigator().currentPage(), history);
    // The history page keeps its picked day after going back.
    EXPECT_EQ(find<QAbstractButton>(QStringLiteral("saleDateField"))->text(), QStringLiteral("10/05/2024"));
}

} // namespace
