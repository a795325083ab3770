/*
 * Drives the finances entries page against the scripted backend. Each test seeds entries or sales
 * into the backend data, then calls openPage, which resets the navigator so the page fetches its
 * list. The test then checks table cells, per-row buttons and the requests recorded.
 * addManualEntry writes straight into backend data and is only seen by a later fetch, so it must
 * run before openPage. rowOf finds rows by the text in their related column, so no test depends on
 * the order rows are shown in.
 */
#include "app/navigator.h"
#include "app/views/finances/entry.h"
#include "app/widgets/paginated_table.h"
#include "core/session/storage_service.h"
#include "support/no_request_under_way.h"
#include "support/screen_fixture.h"
#include "support/screenshot.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

using namespace std::chrono_literals;
using testsupport::waitUntil;
using testsupport::waitUntilNoRequestUnderWay;

// The list endpoint. Counting GETs on it tells whether the page fetched again.
const std::string kListPath = "/private/v1/entries/list";

class EntryTest : public testsupport::ScreenFixture {
protected:
    // The fixture opens one cashier per test. Whether an entry belongs to it decides the row's
    // open or closed badge and whether a delete button appears.
    EntryTest() : cashier(openCashier()) {}

    // A manual entry (no payment method) of `cashierId`, written at 11:00 today.
    qint64 addManualEntry(qint64 cashierId, const std::string& operation, const Json& description) {
        // withData runs the lambda on the backend's data and hands back its result, so the new id
        // leaves the closure. The amount is fixed at 25.00, which is why every manual row shows R$
        // 25,00.
        return session.backend().withData([&](standin::BackendData& data) {
            const long long id = data.newId();
            data.entries.push_back(Json{{"id", id},
                                        {"cashier_id", cashierId},
                                        {"payment_method", nullptr},
                                        {"relatable_id", nullptr},
                                        {"amount", "25.00"},
                                        {"operation", operation},
                                        {"description", description},
                                        {"created_by", data.userRef(3)},
                                        {"created_at", "2024-05-17T11:00:00.000-03:00"},
                                        {"updated_at", "2024-05-17T11:00:00.000-03:00"}});
            return id;
        });
    }
    void openPage() {
        // Taken before navigating, so the wait below needs a request made by this opening rather
        // than one left from earlier in the test.
        const std::size_t before = listRequests();
        // Home index 4 is the one that shows the entries page, as the wait on page() below
        // confirms.
        window.navigator().replaceAllWithHome(4);
        ASSERT_TRUE(
            waitUntil([&] { return page() && table()->shownRowCount() > 0 && listRequests() > before; }));
        // Nothing may still be in flight, or later request counts in the test could grow under it.
        ASSERT_TRUE(waitUntilNoRequestUnderWay());
    }
    finances::Entry* page() const { return find<finances::Entry>(QStringLiteral("Entry")); }
    widgets::PaginatedTable* table() const {
        return find<widgets::PaginatedTable>(QStringLiteral("entriesTable"));
    }
    // The shown row whose "Relacionado" reads `related`, or -1.
    int rowOf(const QString& related) const {
        // Only shown rows are scanned, so a row on another page of the paginated table also gives
        // -1. Column 3 is the related column.
        for (int row = 0; row < table()->shownRowCount(); ++row)
            if (table()->cellText(row, 3) == related)
                return row;
        return -1;
    }
    // requests matches by path prefix, so list targets carrying any query string are all counted.
    std::size_t listRequests() const { return requests("GET", kListPath).size(); }

    const qint64 cashier;
};

// Seeds a sale and a manual credit ("C") for the open cashier, and a manual debit ("D") for
// cashier 1, which is not the one opened. The debit should therefore read closed and get no
// buttons.
TEST_F(EntryTest, ListsTheDaysEntriesWithWhatEachOneAllows) {
    const qint64 sale = addSale(cashier, "2024-05-17T10:15:00.000-03:00");
    const qint64 complement = addManualEntry(cashier, "C", "Troco");
    const qint64 expense = addManualEntry(1, "D", nullptr);
    openPage();
    testsupport::saveScreenshot(&window, QStringLiteral("entries_page"));
    // With no day picked, both bounds carry the fixture's current moment, URL-encoded (space as
    // %20, colon as %3A). A picked day sends its midnight instead.
    EXPECT_EQ(requests("GET", kListPath).front().target,
              kListPath + "?start_date=2024-05-17%2014%3A30%3A00.000&end_date=2024-05-17%2014%3A30%3A00.000");

    const QString saleText = QStringLiteral("VENDA %1").arg(sale);
    // Expected cells by column: 2 amount, 4 cashier badge, 5 author, 6 description. A null
    // description shows as "-".
    const struct {
        QString related;
        QString amount;
        QString cashierBadge;
        QString author;
        QString description;
    } rows[] = {
        {saleText, QStringLiteral("R$\u00A065,80"), QStringLiteral("ABERTO"), QStringLiteral("Operador Demo"),
         QStringLiteral("Venda #%1").arg(sale)},
        {QStringLiteral("Complemento"), QStringLiteral("R$\u00A025,00"), QStringLiteral("ABERTO"),
         QStringLiteral("Bruno Lima"), QStringLiteral("Troco")},
        {QStringLiteral("Despesa"), QStringLiteral("R$\u00A025,00"), QStringLiteral("FECHADO"),
         QStringLiteral("Bruno Lima"), QStringLiteral("-")},
    };
    for (const auto& expected : rows) {
        const int row = rowOf(expected.related);
        ASSERT_GE(row, 0) << expected.related.toStdString();
        EXPECT_EQ(table()->cellText(row, 2), expected.amount) << expected.related.toStdString();
        EXPECT_EQ(table()->cellText(row, 4), expected.cashierBadge) << expected.related.toStdString();
        EXPECT_EQ(table()->cellText(row, 5), expected.author) << expected.related.toStdString();
        EXPECT_EQ(table()->cellText(row, 6), expected.description) << expected.related.toStdString();
    }
    // Only the manual entry of the open cashier can be deleted. The other cashier's entry gets
    // neither a delete button nor a sale-search button.
    EXPECT_TRUE(find<QToolButton>(QStringLiteral("deleteEntry%1").arg(complement)));
    EXPECT_FALSE(find<QToolButton>(QStringLiteral("deleteEntry%1").arg(expense)));
    EXPECT_FALSE(find<QToolButton>(QStringLiteral("entrySale%1").arg(expense)));

    // The sale opens from its search button and from its text; the texts of manual entries open nothing.
    QTableView* view = table()->view();
    // Clicks the centre of the related cell. rowOf must find the row, because the model index is
    // built from its result.
    const auto clickRelated = [&](const QString& related) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(rowOf(related), 3)).center());
    };
    // A manual entry's text opens nothing, so once requests settle the home page is still on top.
    clickRelated(QStringLiteral("Complemento"));
    ASSERT_TRUE(waitUntilNoRequestUnderWay());
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
    clickRelated(saleText);
    ASSERT_TRUE(waitForTop(QStringLiteral("salesInfo")));
    // Returns to the list so the sale can also be opened through its search button.
    window.navigator().back();
    // Matched by prefix because each button name ends with its sale id. Exactly one row here is a
    // sale.
    const auto saleButtons =
        window.findChildren<QToolButton*>(QRegularExpression(QStringLiteral("^entrySale")));
    ASSERT_EQ(saleButtons.size(), 1);
    QTest::mouseClick(saleButtons.front(), Qt::LeftButton);
    ASSERT_TRUE(waitForTop(QStringLiteral("salesInfo")));
    // The sale is fetched once per opening of its detail: once from its text and once from its
    // button.
    EXPECT_EQ(requests("GET", "/private/v1/sales/" + std::to_string(sale)).size(), 2U);
}

// Storing -1 as the cashier id leaves no cashier open on this terminal. Even entries of the
// fixture's cashier then read closed and lose their delete button.
TEST_F(EntryTest, WithoutACashierOpenHereEveryEntryIsClosedAndNoneCanBeDeleted) {
    addSale(cashier, "2024-05-17T10:15:00.000-03:00");
    const qint64 complement = addManualEntry(cashier, "C", "Troco");
    StorageService::storage().write(StorageService::kCashierId, -1);
    openPage();
    for (int row = 0; row < table()->shownRowCount(); ++row)
        EXPECT_EQ(table()->cellText(row, 4), QStringLiteral("FECHADO")) << row;
    EXPECT_FALSE(find<QToolButton>(QStringLiteral("deleteEntry%1").arg(complement)));
}

// After OK the success dialog shows, and two seconds later the question is on top again rather
// than closed.
TEST_F(EntryTest, TheDeleteQuestionStaysOpenAfterOkAndOnlyCancelClosesIt) {
    const qint64 complement = addManualEntry(cashier, "C", "Troco");
    openPage();
    click(QStringLiteral("deleteEntry%1").arg(complement));
    ASSERT_EQ(topName(), QStringLiteral("deleteEntryDialog"));
    testsupport::saveScreenshot(&window, QStringLiteral("delete_entry_dialog"));

    click(QStringLiteral("deleteEntryOk"));
    ASSERT_TRUE(waitForTop(QStringLiteral("successDialog")));
    EXPECT_EQ(requests("DELETE", "/entries/").front().target, "/entries/" + std::to_string(complement));
    // scheduler is the fixture's controlled clock. Advancing it two seconds lets the success
    // dialog's timed close run.
    scheduler.advance(2s);
    EXPECT_EQ(topName(), QStringLiteral("deleteEntryDialog"));

    // A second "OK" asks again; the entry is gone by now, and the failure shows over the question.
    click(QStringLiteral("deleteEntryOk"));
    // The backend already removed the entry, so this second DELETE fails and the message dialog
    // shows over the question.
    ASSERT_TRUE(waitUntil([&] { return !messageText().isEmpty(); }));
    EXPECT_EQ(messageText(), QStringLiteral("Erro/Não foi possivel deletar!"));
    EXPECT_EQ(requests("DELETE", "/entries/").size(), 2U);
    click(QStringLiteral("messageButton"));
    EXPECT_EQ(topName(), QStringLiteral("deleteEntryDialog"));
    click(QStringLiteral("deleteEntryCancel"));
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
    // The list is not asked for again: the deleted entry stays until the page fetches anew.
    EXPECT_EQ(listRequests(), 1U);
    EXPECT_GE(rowOf(QStringLiteral("Complemento")), 0);
}

TEST_F(EntryTest, APickedDayIsAskedForAtItsMidnight) {
    addManualEntry(cashier, "C", "Troco");
    openPage();
    // queue sets the scripted picker's next answer before the button asks for one.
    datePicker.queue(QDate(2024, 3, 15));
    click(QStringLiteral("entryDateButton"));
    ASSERT_EQ(datePicker.requests().size(), 1U);
    // The picker opens on today and allows days from 2000-01-01 to 2100-01-01.
    EXPECT_EQ(datePicker.requests().front().initial, kToday);
    EXPECT_EQ(datePicker.requests().front().first, QDate(2000, 1, 1));
    EXPECT_EQ(datePicker.requests().front().last, QDate(2100, 1, 1));
    ASSERT_TRUE(waitUntil([&] { return listRequests() == 2; }));
    // A picked day is sent as its midnight for both bounds, unlike the first load, which sends the
    // current moment.
    EXPECT_EQ(requests("GET", kListPath).back().target,
              kListPath + "?start_date=2024-03-15%2000%3A00%3A00.000&end_date=2024-03-15%2000%3A00%3A00.000");
    // With no entries that day, the table shows one placeholder row whose related column holds the
    // empty-list text.
    ASSERT_TRUE(waitUntil([&] { return rowOf(QStringLiteral("Nenhum item encontrado")) == 0; }));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("entryDateButton"))->text(), QStringLiteral("15/03/2024"));
    testsupport::saveScreenshot(&window, QStringLiteral("entries_page_empty"));

    // The same day again asks again; a cancelled picker asks nothing.
    datePicker.queue(QDate(2024, 3, 15));
    click(QStringLiteral("entryDateButton"));
    ASSERT_TRUE(waitUntil([&] { return listRequests() == 3; }));
    // nullopt plays a cancelled picker.
    datePicker.queue(std::nullopt);
    click(QStringLiteral("entryDateButton"));
    ASSERT_TRUE(waitUntilNoRequestUnderWay());
    EXPECT_EQ(listRequests(), 3U);
    // The cancelled pick leaves the state on the last picked day at midnight.
    EXPECT_EQ(page()->state().startDate, QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
}

} // namespace
