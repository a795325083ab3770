/*
 * Checks the cashiers list page, shown at home index 5, against the test backend. It covers the
 * rows the page shows, when the reopen button appears, the reopen request and its refusal, and the
 * details dialog for well- and ill-formed positions. The fixture empties the backend's cashiers so
 * each test sees only what addCashier puts in. Tests store the open cashier id before calling
 * openPage, and the reopen button depends on that id. openPage waits until the page holds at least
 * one cashier, so cashiers must be added first.
 */
#include "app/navigator.h"
#include "app/views/cashiers/cashiers.h"
#include "app/views/sales/sales_page.h"
#include "app/widgets/paginated_table.h"
#include "core/session/storage_service.h"
#include "support/print_qstring.h"
#include "support/screen_fixture.h"
#include "support/screenshot.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTableView>
#include <QToolButton>

namespace {

using testsupport::waitUntil;

const std::string kListPath = "/private/v1/cashiers/list";
const std::string kReopenPath = "/private/v1/cashiers/reopen";

class CashiersTest : public testsupport::ScreenFixture {
protected:
    // Only the cashiers each test adds.
    CashiersTest() {
        session.backend().withData([](standin::BackendData& data) { data.cashiers = Json::array(); });
    }

    // A cashier of the stand-in, the newest last; `closedBy` 0 leaves it without a closer.
    qint64 addCashier(const std::string& status, qint64 closedBy, const std::string& day,
                      const Json& startAmount = "100.00") {
        return session.backend().withData([&](standin::BackendData& data) {
            const long long id = data.newId();
            // Every cashier is opened by user 2 at 08:00 and updated at 19:45 of its day; end
            // amount, deposit, note and closed_at stay null.
            data.cashiers.push_back(Json{{"id", id},
                                         {"status", status},
                                         {"created_at", day + "T08:00:00.000-03:00"},
                                         {"updated_at", day + "T19:45:00.000-03:00"},
                                         {"opened_by", 2},
                                         {"closed_by", closedBy == 0 ? Json(nullptr) : Json(closedBy)},
                                         {"start_amount", startAmount},
                                         {"end_amount", nullptr},
                                         {"deposit", nullptr},
                                         {"note", nullptr},
                                         {"closed_at", nullptr}});
            return id;
        });
    }
    // Writes the id the page compares with the newest cashier; any StoreValue may be given,
    // including an empty one.
    void storeOpenCashier(const store::StoreValue& id) {
        StorageService::storage().write(StorageService::kCashierId, id);
    }
    void openPage() {
        // The wait needs a non-empty list, so a test that opens the page with no cashiers would
        // time out here.
        window.navigator().replaceAllWithHome(5);
        ASSERT_TRUE(waitUntil([&] { return page() && !page()->state().allCashiers.isEmpty(); }));
    }
    cashiers::Cashiers* page() const { return find<cashiers::Cashiers>(QStringLiteral("Cashiers")); }
    widgets::PaginatedTable* table() const {
        return find<widgets::PaginatedTable>(QStringLiteral("cashiersTable"));
    }
    // Counts only the visible buttons named reopenCashier.
    int reopenButtons() const {
        int count = 0;
        for (auto* button : window.findChildren<QToolButton*>(QStringLiteral("reopenCashier")))
            count += button->isVisible() ? 1 : 0;
        return count;
    }
    QString detail(const char* name) const {
        auto* label = find<QLabel>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<none>");
    }
};

TEST_F(CashiersTest, ListsTheCashiersNewestFirstWithDashesWhileNobodyClosedThem) {
    addCashier("CLOSED", 2, "2024-05-15");
    // One cashier with no closer and a null start amount, and the newest with an unreadable start
    // amount.
    const qint64 unclosed = addCashier("CLOSED", 0, "2024-05-16", nullptr);
    const qint64 newest = addCashier("CLOSED", 3, "2024-05-17", "abc");
    storeOpenCashier(7);
    openPage();
    testsupport::saveScreenshot(&window, QStringLiteral("cashiers_page"));

    ASSERT_EQ(table()->shownRowCount(), 3);
    // The newest comes first; unreadable and null amounts both show as 0,00, and the cashier no
    // one closed shows dashes for closing time and closer.
    const QStringList first{QStringLiteral("17/05/2024 08:00"), QStringLiteral("Ana Souza"),
                            QStringLiteral("R$\u00A00,00"),     QStringLiteral("17/05/2024 19:45"),
                            QStringLiteral("Bruno Lima"),       QStringLiteral("R$\u00A00,00")};
    const QStringList second{QStringLiteral("16/05/2024 08:00"),
                             QStringLiteral("Ana Souza"),
                             QStringLiteral("R$\u00A00,00"),
                             QStringLiteral("-"),
                             QStringLiteral("-"),
                             QStringLiteral("R$\u00A00,00")};
    for (int column = 0; column < first.size(); ++column) {
        EXPECT_EQ(table()->cellText(0, column), first[column]) << column;
        EXPECT_EQ(table()->cellText(1, column), second[column]) << column;
    }
    // The oldest row keeps its 100.00 start.
    EXPECT_EQ(table()->cellText(2, 2), QStringLiteral("R$\u00A0100,00"));
    // The stored id 7 is not the newest, so one reopen button shows, placed in column 6 of the
    // first row.
    EXPECT_EQ(reopenButtons(), 1);
    QTableView* view = table()->view();
    auto* reopen = find<QToolButton>(QStringLiteral("reopenCashier"));
    const QPoint placed = reopen->mapTo(view->viewport(), reopen->rect().center());
    EXPECT_TRUE(view->visualRect(view->model()->index(0, 6)).contains(placed));
    // Details buttons are named by cashier id.
    for (qint64 id : {newest, unclosed})
        EXPECT_TRUE(find<QToolButton>(QStringLiteral("cashierDetails%1").arg(id))) << id;
}

TEST_F(CashiersTest, TheReopenButtonIsMissingOnlyWhenTheNewestCashierIsTheOneOpenHere) {
    addCashier("CLOSED", 2, "2024-05-16");
    const qint64 newest = addCashier("OPEN", 0, "2024-05-17");
    const struct {
        store::StoreValue stored;
        int buttons;
    } cases[] = {{store::StoreValue(), 1}, {-1, 1}, {newest - 1, 1}, {newest, 0}};
    for (const auto& c : cases) {
        storeOpenCashier(c.stored);
        openPage();
        // value_or(-99) labels the empty case in the failure output.
        EXPECT_EQ(reopenButtons(), c.buttons) << c.stored.integer().value_or(-99);
    }
}

TEST_F(CashiersTest, ReopeningAsksFirstThenSendsABareRequestAndStartsOnTheSalesPage) {
    addCashier("CLOSED", 2, "2024-05-16");
    addCashier("CLOSED", 2, "2024-05-17");
    openPage();

    click(QStringLiteral("reopenCashier"));
    ASSERT_EQ(topName(), QStringLiteral("reopenCashierDialog"));
    click(QStringLiteral("reopenCashierCancel"));
    // Cancel goes back to the page; confirm replaces everything with the sales page as the only
    // entry.
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
    click(QStringLiteral("reopenCashier"));
    testsupport::saveScreenshot(&window, QStringLiteral("reopen_cashier_dialog"));
    click(QStringLiteral("reopenCashierConfirm"));
    ASSERT_TRUE(waitUntil([&] { return find<sales::SalesPage>(QStringLiteral("SalesPage")) != nullptr; }));
    EXPECT_EQ(window.navigator().entryCount(), 1);
    // The reopen is a GET with no query and no body.
    const auto reopens = requests("GET", kReopenPath);
    ASSERT_EQ(reopens.size(), 1U);
    EXPECT_EQ(reopens.front().target, kReopenPath);
    EXPECT_TRUE(reopens.front().body.empty());
}

TEST_F(CashiersTest, ARefusedReopenSaysWhyOverTheQuestionAndLeavesTheStoreAsItWas) {
    // An OPEN cashier makes the backend refuse the reopen.
    addCashier("OPEN", 0, "2024-05-17");
    storeOpenCashier(-1);
    openPage();
    click(QStringLiteral("reopenCashier"));
    click(QStringLiteral("reopenCashierConfirm"));
    ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog")));
    EXPECT_EQ(messageText(), QStringLiteral("Erro/Não foi possível reabrir o caixa."));
    // The reason comes apart from the message; dismissing it leaves the question open and the
    // stored -1 unchanged.
    EXPECT_EQ(messageReason(), QStringLiteral("Já existe um caixa aberto"));
    EXPECT_EQ(requests("GET", kReopenPath).size(), 1U);
    click(QStringLiteral("messageButton"));
    EXPECT_EQ(topName(), QStringLiteral("reopenCashierDialog"));
    EXPECT_EQ(StorageService::openCashierId(), -1);
}

TEST_F(CashiersTest, DetailsShowThePositionAsTheBackendWroteIt) {
    const qint64 id = addCashier("CLOSED", 2, "2024-05-17");
    // The position mixes strings, a number, null and unreadable text.
    session.backend().overrideRoute(
        "GET", "/private/v1/cashiers/" + std::to_string(id),
        {200, "application/json",
         R"({"content": {"id": )" + std::to_string(id) +
             R"(, "opened_by": {"name": "Ana Souza"}, "start_amount": "1234.5", "outgoing": "x",
             "pickup": "20.00", "complement": null, "total": 70.5, "end_amount": "abc", "note": null,
             "payments": [{"name": "Dinheiro", "total": "50.5"}, {"name": "Pix", "total": "?"}],
             "created_at": "2024-05-01T23:30:00.000-03:00", "closed_at": null}})"});
    openPage();
    click(QStringLiteral("cashierDetails%1").arg(id));
    ASSERT_TRUE(waitForTop(QStringLiteral("cashierDetailsModal")));
    testsupport::saveScreenshot(&window, QStringLiteral("cashier_details"));

    const struct {
        const char* name;
        QString text;
    } shown[] = {
        {"detailsOpenedAt", QStringLiteral(" 01/05/2024 23:30")},
        {"detailsOpenedBy", QStringLiteral("Ana Souza")},
        {"detailsStartAmount", QStringLiteral("R$ \u00A01.234,50")},
        {"detailsClosedAt", QStringLiteral("-")},
        {"detailsDeposit", QStringLiteral("R$ \u00A00,00")},
        {"detailsEndAmount", QStringLiteral("R$ -")},
        {"detailsNote", QStringLiteral("-")},
        {"detailsComplement", QStringLiteral("R$ \u00A00,00")},
        {"detailsPickup", QStringLiteral("R$ \u00A020,00")},
        {"detailsPaymentName0", QStringLiteral("Dinheiro")},
        {"detailsPaymentTotal0", QStringLiteral("R$ \u00A050,50")},
        {"detailsPaymentTotal1", QStringLiteral("R$ -")},
        {"detailsSalesTotal", QStringLiteral("R$ \u00A070,50")},
        {"detailsExpenses", QStringLiteral("R$ -")},
    };
    for (const auto& line : shown)
        EXPECT_EQ(detail(line.name), line.text) << line.name;
    click(QStringLiteral("cashierDetailsClose"));
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
}

TEST_F(CashiersTest, APositionThatCannotBeHadSaysWhyAndOpensNothing) {
    const qint64 id = addCashier("CLOSED", 2, "2024-05-17");
    // A 500 answer with a messages text: the message dialog appends that text, and after OK the
    // page is back on top with nothing opened.
    session.backend().overrideRoute("GET", "/private/v1/cashiers/" + std::to_string(id),
                                    {500, "application/json", R"({"messages": "falhou"})"});
    openPage();
    click(QStringLiteral("cashierDetails%1").arg(id));
    ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog")));
    EXPECT_EQ(messageText(), QStringLiteral("Erro/Não foi possível carregar os detalhes do caixa: falhou"));
    click(QStringLiteral("messageButton"));
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
}

} // namespace
