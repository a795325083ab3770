// The sales page when the backend fails the requests it makes on its own: the open-cashier
// check, the quick-pick lists, the cashier position and a barcode lookup.

#include "app/navigator.h"
#include "app/views/sales/sales_page.h"
#include "core/runtime/app_settings.h"
#include "core/session/storage_service.h"
#include "core/text/money_text.h"
#include "support/failing_answers.h"
#include "support/no_request_under_way.h"
#include "support/print_qstring.h"
#include "support/raw_peer.h"
#include "support/screen_fixture.h"
#include "support/screenshot.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

namespace {

using namespace std::chrono_literals;
using sales::SalesPage;
using testsupport::kServerError;
using testsupport::kServerErrorReason;
using testsupport::waitUntil;

// The route the page calls to learn whether a cashier is open. The tests below override it to
// fail, answer oddly or answer 404, and then clear the override again.
const std::string kCheckPath = "/private/v1/cashiers/check_cashier";

// Each test starts with a cashier already open on the backend and in storage. A failed check can
// then be shown to keep the stored id instead of overwriting it.
class SalesPageFailuresTest : public testsupport::ScreenFixture {
protected:
    // openCashier runs before any test body, so cashierId is the id both the backend and storage
    // hold from the start. Tests compare storedCashier() against it.
    SalesPageFailuresTest() : cashierId(openCashier()) {}

    // Searches the navigator's current page for a SalesPage child. It returns null until that page
    // exists, so waitUntil predicates can poll it from the moment a page is requested.
    SalesPage* page() const {
        QWidget* current = window.navigator().currentPage();
        return current ? current->findChild<SalesPage*>() : nullptr;
    }
    // A new sales page, once `settled` holds for it.
    void openPage(const std::function<bool(const sales::SalesPageState&)>& settled) {
        // Replacing the whole stack builds a new home page, so each call gets a page that makes
        // its own requests again. The previous page's state is not carried over.
        window.navigator().replaceAllWithHome(0);
        // page() is tested before state() so the predicate never dereferences null while the new
        // page is still being built. `settled` decides which state counts as ready.
        ASSERT_TRUE(waitUntil([&] { return page() && settled(page()->state()); }));
        // Waits until no request is under way, so the overrides and request counts that follow do
        // not race a request the opening started.
        ASSERT_TRUE(testsupport::waitUntilNoRequestUnderWay());
    }
    // Returns an empty string when no notice label is shown, so an expectation fails on the text
    // instead of dereferencing null.
    QString noticeText() const {
        auto* label = find<QLabel>(QStringLiteral("noticeText"));
        return label ? label->text() : QString();
    }
    // The number of requests recorded for this method and path. Comparing it to 0 or 1 shows
    // whether the page made a call at all.
    std::size_t requestsTo(const std::string& method, const std::string& path) const {
        return requests(method, path).size();
    }
    // 0 stands for "no integer stored" and stays distinct from -1, which the page writes once it
    // learns no cashier is open.
    qint64 storedCashier() const {
        return StorageService::storage().read(StorageService::kCashierId).integer().value_or(0);
    }

    // Set once in the constructor and never changed, so every case in a test compares against the
    // same id.
    const qint64 cashierId;
};

// Three ways the check can fail: an error status, a well-formed answer with an id given as text,
// and a dropped connection. In each, the page must show why, keep the stored cashier, refuse both
// payment and position, and recover on retry.
TEST_F(SalesPageFailuresTest, AFailedCashierCheckOffersNoOpeningAndIsTriedAgain) {
    testsupport::RawPeer droppingPeer;
    const QString backendUrl = AppSettings::backendUrl();
    // breakIt puts the fault in place before the page opens. reason is the text expected after the
    // fixed prefix of the failure message.
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        QString reason;
    };
    // The "id as text" answer has status 200, yet the page must reject it as an unexpected format
    // rather than read "7" as the id. The dropped connection is made by pointing the backend URL
    // at a peer that closes without answering.
    const Case cases[] = {
        {"server error", [&] { session.backend().overrideRoute("GET", kCheckPath, kServerError); },
         kServerErrorReason},
        {"id as text",
         [&] {
             session.backend().overrideRoute(
                 "GET", kCheckPath,
                 {200, "application/json", R"({"content":{"id":"7","start_amount":"150.00"}})"});
         },
         QStringLiteral("resposta do servidor em formato inesperado")},
        {"connection dropped", [&] { AppSettings::setOverride(AppSetting::BackendUrl, droppingPeer.url()); },
         QStringLiteral("o servidor encerrou a conexão antes de responder")},
    };
    // All cases share one fixture, so each pass must undo its fault (route and URL) before the
    // next pass opens its page.
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        each.breakIt();
        // The page counts as ready only once cashierCheckFailure holds text, not once any check
        // answer has come.
        openPage([](const sales::SalesPageState& state) { return !state.cashierCheckFailure.isEmpty(); });
        const QString failure =
            QStringLiteral("Não foi possível verificar se há um caixa aberto: ") + each.reason;
        // The stored cashier is untouched and home stays on top: a failed check is neither taken
        // as "closed" (no opening dialog, no -1 written) nor as "open".
        EXPECT_EQ(failureText(QStringLiteral("cashierCheckFailure")), failure);
        EXPECT_EQ(topName(), QStringLiteral("homePage"));
        EXPECT_EQ(storedCashier(), cashierId);
        // The index comes from pointer arithmetic on the array, giving 0, 1 and 2 for the three
        // cases, so each screenshot gets its own name.
        testsupport::saveScreenshot(&window, QStringLiteral("sales_page_check_failed_%1").arg(&each - cases));

        // Neither the payment nor the position takes the failure for a closed cashier.
        for (const char* control : {"payButton", "cashierPositionLink"}) {
            // Each control shows the same failure as the page instead of asking for an opening
            // amount. back() closes the notice before the next control is tried.
            click(QString::fromUtf8(control));
            ASSERT_TRUE(waitForTop(QStringLiteral("redCrossNotice"))) << control;
            EXPECT_EQ(noticeText(), failure) << control;
            window.navigator().back();
        }
        // No POST to the cashiers route was sent, so nothing tried to open a cashier while the
        // check was failing.
        EXPECT_EQ(requestsTo("POST", "/private/v1/cashiers"), 0U);

        // Both undos are needed because the cases break either the route or the URL. backendUrl
        // was read before the loop, so it holds the value from before any override.
        session.backend().clearOverrides();
        AppSettings::setOverride(AppSetting::BackendUrl, backendUrl);
        click(QStringLiteral("cashierCheckFailureRetry"));
        // The retry asks again. Its answer carries the cashier opened in the constructor, and the
        // failure widget is gone, not just emptied.
        ASSERT_TRUE(waitUntil([&] { return !page()->state().cashierCheck.isEmpty(); }));
        EXPECT_EQ(page()->state().cashierCheck.front().id, cashierId);
        EXPECT_EQ(failureText(QStringLiteral("cashierCheckFailure")), QString());
        EXPECT_FALSE(find<QWidget>(QStringLiteral("cashierCheckFailure")));
        // With the check answered, the position link now reaches the position modal instead of a
        // notice.
        click(QStringLiteral("cashierPositionLink"));
        EXPECT_TRUE(waitForTop(QStringLiteral("positionModal")));
        window.navigator().back();
    }
}

// Either list failing alone fails the whole quick-pick area with one message naming both kinds. No
// placeholder cards are left that could suggest loading is still going on.
TEST_F(SalesPageFailuresTest, FailedCardListsSayWhyInsteadOfPlaceholdersAndComeOnRetry) {
    for (const char* path : {"/private/v1/products/list", "/private/v1/services/list"}) {
        SCOPED_TRACE(path);
        // Only one of the two lists is broken per pass; the other answers normally. openPage
        // builds a fresh page for each pass.
        session.backend().overrideRoute("GET", path, kServerError);
        openPage([](const sales::SalesPageState& state) { return !state.cardsFailure.isEmpty(); });
        EXPECT_EQ(failureText(QStringLiteral("quickPickFailure")),
                  QStringLiteral("Não foi possível carregar os produtos e serviços: ") + kServerErrorReason);
        EXPECT_FALSE(find<QWidget>(QStringLiteral("placeholderCard")));
        testsupport::saveScreenshot(&window, QStringLiteral("sales_page_cards_failed"));

        session.backend().clearOverrides();
        // The retry reloads both lists. Waiting for the first service card, then checking the
        // first product card, shows both arrived.
        click(QStringLiteral("quickPickFailureRetry"));
        ASSERT_TRUE(waitUntil([&] { return find<QWidget>(QStringLiteral("serviceCard0")) != nullptr; }));
        EXPECT_TRUE(find<QWidget>(QStringLiteral("productCard0")));
        EXPECT_FALSE(find<QWidget>(QStringLiteral("quickPickFailure")));
    }
}

// The position link checks for an open cashier and then asks for the position. A failure at either
// step gives the same notice. A 404 from the check instead opens the opening dialog and stores -1.
TEST_F(SalesPageFailuresTest, APositionThatCannotBeLoadedSaysWhyAndAClosedCashierAsksToOpenOne) {
    openPage([](const sales::SalesPageState& state) {
        return !state.cashierCheck.isEmpty() && !state.cardServices.isEmpty();
    });
    // The position route ends in the id of the cashier opened by the fixture.
    const std::string positionPath = "/private/v1/cashiers/" + std::to_string(cashierId);
    // When the check fails, the position is never requested. When the position request fails, it
    // was requested once. After the 404 it is not requested again, which is why the final count is
    // exactly 1.
    for (const std::string& path : {kCheckPath, positionPath}) {
        SCOPED_TRACE(path);
        session.backend().overrideRoute("GET", path, kServerError);
        click(QStringLiteral("cashierPositionLink"));
        ASSERT_TRUE(waitForTop(QStringLiteral("redCrossNotice")));
        EXPECT_EQ(noticeText(),
                  QStringLiteral("Não foi possível abrir a posição do caixa: ") + kServerErrorReason);
        testsupport::saveScreenshot(&window, QStringLiteral("sales_page_position_failed"));
        window.navigator().back();
        // Clearing after back() leaves the next pass, and the 404 that follows, with only their
        // own override.
        session.backend().clearOverrides();
    }
    // Closed elsewhere since the page checked: no position of a cashier that is not open.
    session.backend().overrideRoute("GET", kCheckPath,
                                    {404, "application/json", R"({"messages":"Nenhum caixa aberto"})"});
    click(QStringLiteral("cashierPositionLink"));
    ASSERT_TRUE(waitForTop(QStringLiteral("openCashModal")));
    // The 404 makes the page store -1, the value for a closed cashier.
    EXPECT_EQ(storedCashier(), -1);
    EXPECT_EQ(requestsTo("GET", positionPath), 1U);
}

// Only a 404 reads as an unknown code. An error status or a truncated body gives a lookup failure
// with its reason. None of the three adds anything to the cart.
TEST_F(SalesPageFailuresTest, ABrokenBarcodeAnswerIsNoInvalidCode) {
    openPage([](const sales::SalesPageState& state) {
        return !state.cashierCheck.isEmpty() && !state.cardServices.isEmpty();
    });
    const std::string lookupPath = "/private/v1/products/get_product_by_barcode";
    struct Case {
        const char* name;
        standin::RouteOverride answer;
        QString notice;
    };
    // The truncated body cuts off inside a string, so it cannot be parsed and reports an
    // unreadable answer.
    const Case cases[] = {
        {"server error", kServerError,
         QStringLiteral("Não foi possível buscar o código de barras: ") + kServerErrorReason},
        {"truncated",
         {200, "application/json", R"({"content":{"id":1,"name":"Sha)"},
         QStringLiteral("Não foi possível buscar o código de barras: resposta do servidor ilegível")},
        {"unknown code",
         {404, "application/json", R"({"messages":"Produto não encontrado"})"},
         QStringLiteral("Código de barras inválido, tente novamente!")},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        session.backend().overrideRoute("GET", lookupPath, each.answer);
        click(QStringLiteral("insertCodeButton"));
        // Types the code into the dialog's field, then confirms, as an operator would without a
        // scanner.
        QTest::keyClicks(find<QWidget>(QStringLiteral("codeField")), QStringLiteral("7891000100103"));
        click(QStringLiteral("confirmButton"));
        ASSERT_TRUE(waitForTop(QStringLiteral("redCrossNotice")));
        EXPECT_EQ(noticeText(), each.notice);
        // The comparison with the array's start is true only for the first case, so a single
        // screenshot is saved.
        if (&each == cases)
            testsupport::saveScreenshot(&window, QStringLiteral("sales_page_barcode_failed"));
        window.navigator().back();
        // After the notice is closed the cart still has no rows.
        EXPECT_TRUE(page()->state().cartRows.empty());
        scheduler.advance(5s); // the code shown gives its place back to the button
    }
    // Once the backend answers again, the same code adds its product.
    session.backend().clearOverrides();
    click(QStringLiteral("insertCodeButton"));
    QTest::keyClicks(find<QWidget>(QStringLiteral("codeField")), QStringLiteral("7891000100103"));
    click(QStringLiteral("confirmButton"));
    EXPECT_TRUE(waitUntil([&] { return page()->state().cartRows.size() == 1; }));
}

// A product whose price cannot be read, or whose amount does not fit in exact cents, is refused
// with why and leaves the cart as it was: no sale can then be paid or posted with a wrapped total.
TEST_F(SalesPageFailuresTest, AProductWhosePriceCannotBeIsRefusedWithWhy) {
    // Waits for the cashier check and the service cards, so payment later finds an open cashier.
    openPage([](const sales::SalesPageState& state) {
        return !state.cashierCheck.isEmpty() && !state.cardServices.isEmpty();
    });
    const std::string lookupPath = "/private/v1/products/get_product_by_barcode";
    // Opens the code dialog, types the code and confirms. Used for the known product first, then
    // for each refused one.
    const auto scan = [&](const char* code) {
        click(QStringLiteral("insertCodeButton"));
        QTest::keyClicks(find<QWidget>(QStringLiteral("codeField")), QString::fromUtf8(code));
        click(QStringLiteral("confirmButton"));
    };
    // One good row is scanned first, so the test can show that a refused product leaves an
    // existing cart exactly as it was, not merely non-empty.
    scan("7891000100103");
    ASSERT_TRUE(waitUntil([&] { return page()->state().cartRows.size() == 1; }));
    // A copy of the rows, taken before any refusal, to compare with after each case.
    const std::vector<sales::CartRow> cart = page()->state().cartRows.rows();
    // Lets the scanned code give way to the insert button again, so the next scan can click it.
    scheduler.advance(5s);

    const QString unreadable = QStringLiteral("O produto veio com um preço que não pode ser lido.");
    const QString beyond = QStringLiteral(
        "O valor do item (quantidade × preço) passa do limite de uma venda; o item não foi adicionado.");
    // Each price is sent as text in the amount field. The first two cannot be read as a price; the
    // last two are read but give an item value past the sale limit.
    const struct {
        const char* name;
        const char* price;
        QString notice;
    } cases[] = {
        {"not_a_number", "NaN", unreadable},
        {"below_zero", "-5.00", unreadable},
        {"a_trillion", "1000000000000.00", beyond},
        {"past_the_units", "922337203685477.00", beyond},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // Quantity available is 10, so stock never refuses these items. The price alone decides.
        const Json product{{"id", 55},
                           {"name", "Produto caro"},
                           {"amount", each.price},
                           {"available", "10"},
                           {"capture_weight_on_scale", false}};
        // The answer wraps the product under "content" and is serialised to a string for the
        // override.
        session.backend().overrideRoute("GET", lookupPath,
                                        {200, "application/json", Json{{"content", product}}.dump()});
        scan("7891000100999");
        ASSERT_TRUE(waitForTop(QStringLiteral("redCrossNotice")));
        EXPECT_EQ(noticeText(), each.notice);
        testsupport::saveScreenshot(&window,
                                    QStringLiteral("sales_page_price_") + QString::fromUtf8(each.name));
        window.navigator().back();
        // The rows are equal to the copy taken before the refusals, so nothing was added, merged
        // or changed.
        EXPECT_EQ(page()->state().cartRows.rows(), cart);
        scheduler.advance(5s);
    }
    session.backend().clearOverrides();

    // What is left to pay is the cart as it was, and nothing finishes it unpaid.
    click(QStringLiteral("payButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("salesModal")));
    // Waits for a payment method to be listed before reading the due amount.
    ASSERT_TRUE(waitUntil([&] { return find<QWidget>(QStringLiteral("paymentMethod1")) != nullptr; }));
    // The amount due is the one good row's subtotal, formatted as the page formats money.
    EXPECT_EQ(find<QLabel>(QStringLiteral("summaryDue"))->text(), moneyText(cart.front().subtotal));
    EXPECT_FALSE(find<QWidget>(QStringLiteral("finishSaleButton"))->isEnabled());
    testsupport::saveScreenshot(&window, QStringLiteral("sales_page_price_refused_payment"));
    click(QStringLiteral("cancelPaymentButton"));
    // Cancelling the payment sent no sale to the backend.
    EXPECT_EQ(requestsTo("POST", "/private/v1/pos"), 0U);
}

} // namespace
