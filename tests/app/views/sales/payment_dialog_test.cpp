/*
 * Tests the payment dialog and its card dialog through the screen fixture, with carts built by
 * row() or by tapping the sales page's cards. Amounts are typed as digits that fill the field from
 * the cents up, and each method button takes the amount shown. The summary labels and the body
 * posted to POST /private/v1/pos are compared with worked totals. The fixture opens a cashier and
 * replaces SalesController's static fiscal receipt printer with a collector into printed,
 * resetting that hook when it is destroyed. Several tests override backend routes to fail and
 * clear the overrides before retrying, and one rebuilds the posted sale as a CF-e that it checks
 * with the SAT library and the simulated device.
 */
#include "app/navigator.h"
#include "app/views/sales/card_item.h"
#include "app/views/sales/credit_dialog.h"
#include "app/views/sales/sales_modal.h"
#include "app/views/sales/sales_page.h"
#include "app/widgets/network_image.h"
#include "app/widgets/network_image_cache.h"
#include "core/backend/api_service.h"
#include "core/controllers/sales_controller.h"
#include "core/fiscal/nfc_service.h"
#include "core/records/product.h"
#include "core/records/sale.h"
#include "core/session/storage_service.h"
#include "satlib/api/xml_repair.h"
#include "satlib/verify/verify_sale_xml.h"
#include "support/failing_answers.h"
#include "support/print_money.h"
#include "support/print_qstring.h"
#include "support/repaint_faults.h"
#include "support/screen_fixture.h"
#include "support/screenshot.h"
#include "support/test_pictures.h"
#include "support/wait_until.h"
#include "tools/satsim/cfe_issuer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>

namespace {

using namespace std::chrono_literals;
using sales::CartRow;
using testsupport::waitUntil;

// The money labels separate R$ from the amount with a no-break space, which money() reproduces so
// the expectations compare equal.
const QString kNbsp = QString(QChar(0x00A0));

QString money(const char* amount) {
    return QStringLiteral("R$") + kNbsp + QString::fromUtf8(amount);
}

// Builds a cart row whose subtotal is its gross less its discount: row(1, kProduct, 2, 10.0, 1.0)
// has a gross of 20,00 and a subtotal of 19,00.
CartRow row(qint64 itemId, const QString& type, double quantity, double amount, double discount = 0) {
    CartRow cartRow;
    cartRow.name = QStringLiteral("Item %1").arg(itemId);
    cartRow.quantity = quantity;
    cartRow.amount = amount;
    cartRow.item_id = itemId;
    cartRow.item_type = type;
    cartRow.discount = Money::of(discount);
    cartRow.subtotal = cartRow.gross().value() - cartRow.discount;
    return cartRow;
}

// 2 × 10,00 less 1,00 and 1 × 5,50: R$ 24,50 due.
std::vector<CartRow> cartOf2450() {
    return {row(1, CartRow::kProduct, 2, 10.0, 1.0), row(2, CartRow::kService, 1, 5.5)};
}

// The demo backend's methods: 1 "Dinheiro", 2 "Cartão de Crédito", 3 "Cartão de Débito", 4 "PIX".
const QString kCash = QStringLiteral("paymentMethod1");
const QString kCard = QStringLiteral("paymentMethod2");
const QString kPix = QStringLiteral("paymentMethod4");

class PaymentDialogTest : public testsupport::ScreenFixture {
protected:
    // The cashier is opened before any dialog so tests can pass its id; the fixed window size sets
    // the layout and the screenshot size.
    PaymentDialogTest() : cashier(openCashier()) {
        window.resize(1440, 900);
        // The printer hook is static and captures this fixture, so the destructor resets it to
        // nullptr; left set, it would push into the list of a destroyed fixture.
        SalesController::setFiscalReceiptPrinter([this](const Sale& sale) { printed.push_back(sale); });
    }
    ~PaymentDialogTest() override { SalesController::setFiscalReceiptPrinter(nullptr); }

    void showPayment(std::vector<CartRow> rows, std::optional<qint64> cashierId) {
        // A nullopt cashierId is how the no-cashier test reaches the finish path without a
        // cashier.
        sales::SalesModal::show([] {}, std::move(rows), 1, 1, cashierId, std::nullopt);
        waitForMethods();
    }
    void waitForMethods() {
        ASSERT_TRUE(waitForTop(QStringLiteral("salesModal")));
        // Method buttons exist only once the methods have loaded, so the fourth, PIX, is polled
        // for before the fixture settles pending events.
        ASSERT_TRUE(waitUntil([&] { return find<QPushButton>(kPix) != nullptr; }));
        settle();
    }
    // A new sales page with an open cashier and its cards.
    sales::SalesPage* openSalesPage() {
        window.navigator().replaceAllWithHome(0);
        return shownSalesPage();
    }
    QString text(const QString& name) const {
        auto* label = find<QLabel>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    bool shows(const QString& name) const { return find<QWidget>(name) != nullptr; }
    QLineEdit* amount() const { return find<QLineEdit>(QStringLiteral("amountField")); }
    // Types digits over the whole amount, as the operator does after a payment.
    void typeAmount(const QString& digits) {
        // Selecting everything first makes the digits replace the amount rather than extend it.
        amount()->selectAll();
        QTest::keyClicks(amount(), digits);
    }
    QStringList enabledMethods() const {
        QStringList names;
        // Each of the four buttons is dereferenced, so this may only run after waitForMethods.
        for (const char* method : {"paymentMethod1", "paymentMethod2", "paymentMethod3", "paymentMethod4"})
            if (find<QPushButton>(QString::fromUtf8(method))->isEnabled())
                names << QString::fromUtf8(method);
        return names;
    }
    bool finishEnabled() const { return find<QPushButton>(QStringLiteral("finishSaleButton"))->isEnabled(); }
    // "DESCONTO GERAL", "TOTAL", "PAGO", "A PAGAR" and, when shown, "TROCO".
    QStringList summary() const {
        QStringList values;
        for (const char* name : {"summaryGeneralDiscount", "summaryTotal", "summaryPaid", "summaryDue"})
            values << text(QString::fromUtf8(name));
        // TROCO is appended only when its label exists, so the list holds four entries or five.
        if (shows(QStringLiteral("summaryChange")))
            values << text(QStringLiteral("summaryChange"));
        return values;
    }
    // The body of the sale posted last, once it has reached the stand-in.
    std::string postedBody() {
        std::vector<standin::LoggedRequest> posts;
        // Polls until a POST is logged and takes the last one. When none arrives it returns the
        // text null, so parsing still succeeds and the checks on the sale fail instead.
        EXPECT_TRUE(waitUntil([&] { return !(posts = requests("POST", "/private/v1/pos")).empty(); }));
        return posts.empty() ? std::string("null") : posts.back().body;
    }
    Json postedSale() { return Json::parse(postedBody()); }
    void applyGeneralDiscount(const QString& digits) {
        // The discount digits fill from the cents up like the amount does: "500" applies 5,00.
        click(QStringLiteral("generalDiscountRow"));
        ASSERT_EQ(topName(), QStringLiteral("discountDialog"));
        settle();
        QTest::keyClicks(find<QLineEdit>(QStringLiteral("discountField")), digits);
        click(QStringLiteral("applyDiscountButton"));
        ASSERT_EQ(topName(), QStringLiteral("salesModal"));
    }

    // Counts repaint faults on whatever dialog or notice is on top of the navigator.
    int repaintFaults() { return testsupport::repaintFaults(*window.navigator().topWidget()); }

    const qint64 cashier;
    QList<Sale> printed;
};

TEST_F(PaymentDialogTest, CashLowersTheDueAndItsDeletionRestoresIt) {
    showPayment(cartOf2450(), cashier);
    EXPECT_EQ(text(QStringLiteral("summarySubtotal")), money("25,50"));
    EXPECT_EQ(text(QStringLiteral("summaryItemDiscount")), money("1,00"));
    // A subtotal of 25,50 less the 1,00 item discount gives a total and a due of 24,50, which is
    // prefilled and selected so typing replaces it.
    EXPECT_EQ(summary(), (QStringList{money("0,00"), money("24,50"), money("0,00"), money("24,50")}));
    EXPECT_EQ(amount()->text(), QStringLiteral("24,50"));
    EXPECT_EQ(amount()->selectedText(), QStringLiteral("24,50"));
    EXPECT_TRUE(amount()->hasFocus());
    EXPECT_TRUE(shows(QStringLiteral("noPaymentsText")));
    // The whole due is taken by every method.
    EXPECT_EQ(enabledMethods().size(), 4);
    EXPECT_FALSE(finishEnabled());

    // Digits fill from the cents up, so "1000" reads 10,00.
    QTest::keyClicks(amount(), QStringLiteral("1000"));
    EXPECT_EQ(amount()->text(), QStringLiteral("10,00"));
    click(kCash);
    // Paying 10,00 in cash leaves 24,50 - 10,00 = 14,50 due, and that becomes the new amount.
    EXPECT_EQ(summary(), (QStringList{money("0,00"), money("24,50"), money("10,00"), money("14,50")}));
    EXPECT_EQ(amount()->text(), QStringLiteral("14,50"));
    // The payment's title and amount labels are padded with spaces to fixed widths.
    EXPECT_EQ(text(QStringLiteral("paymentTitle0")), QStringLiteral("Dinheiro            "));
    EXPECT_EQ(text(QStringLiteral("paymentAmount0")), QStringLiteral("R$     10,00        "));
    EXPECT_FALSE(finishEnabled());
    // The refilled amount is selected again, checked after pending events have run, so the next
    // typing replaces it.
    settle();
    EXPECT_EQ(amount()->selectedText(), QStringLiteral("14,50"));
    testsupport::saveScreenshot(&window, QStringLiteral("payment_dialog"));

    // Deleting the only payment brings back the full due and the empty-list text.
    click(QStringLiteral("deletePayment0"));
    EXPECT_EQ(summary(), (QStringList{money("0,00"), money("24,50"), money("0,00"), money("24,50")}));
    EXPECT_EQ(amount()->text(), QStringLiteral("24,50"));
    EXPECT_TRUE(shows(QStringLiteral("noPaymentsText")));
    EXPECT_FALSE(shows(QStringLiteral("paymentTitle0")));
}

// A pasted text keeps its digits, as typed ones: "1e7" shows ",17" in the field, and the payment
// taken is the R$ 0,17 the field shows, listed with its two decimals.
TEST_F(PaymentDialogTest, APastedAmountIsTakenAsTheFieldShowsItAndListedWhole) {
    const struct {
        const char* name;
        const char* pasted;
        const char* field;
        const char* listed;
        const char* paid;
    } cases[] = {
        {"exponent", "1e7", ",17", "R$      0,17        ", "0,17"},
        {"leading_zeros", "0012", "00,12", "R$      0,12        ", "0,12"},
        {"currency", "R$ 12,50", "12,50", "R$     12,50        ", "12,50"},
    };
    showPayment(cartOf2450(), cashier);
    // One dialog serves every case. Deleting the payment at the end of each case makes the next
    // start with nothing paid and its payment at index 0.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.pasted);
        const QString shot = QStringLiteral("payment_dialog_pasted_") + QString::fromUtf8(each.name);
        QApplication::clipboard()->setText(QString::fromUtf8(each.pasted));
        amount()->selectAll();
        // The paste replaces the selected amount, and its digits fill from the cents up, as "R$
        // 12,50" shows 12,50.
        QTest::keySequence(amount(), QKeySequence::Paste);
        EXPECT_EQ(amount()->text(), QString::fromUtf8(each.field));
        testsupport::saveScreenshot(&window, shot);
        click(kCash);
        EXPECT_EQ(text(QStringLiteral("paymentAmount0")), QString::fromUtf8(each.listed));
        EXPECT_EQ(text(QStringLiteral("summaryPaid")), money(each.paid));
        testsupport::saveScreenshot(&window, shot + QStringLiteral("_listed"));
        click(QStringLiteral("deletePayment0"));
    }
}

TEST_F(PaymentDialogTest, PaymentMethodsThatCannotBeLoadedSayWhyAndComeOnRetry) {
    // Every methods request answers with the server error, so the dialog opens without method
    // buttons and with a failure line that carries the reason.
    session.backend().overrideRoute("GET", "/private/v1/payment_methods/list", testsupport::kServerError);
    sales::SalesModal::show([] {}, cartOf2450(), 1, 1, cashier, std::nullopt);
    ASSERT_TRUE(waitForTop(QStringLiteral("salesModal")));
    ASSERT_TRUE(waitUntil([&] { return !failureText(QStringLiteral("paymentMethodsFailure")).isEmpty(); }));
    EXPECT_EQ(failureText(QStringLiteral("paymentMethodsFailure")),
              QStringLiteral("Não foi possível carregar as formas de pagamento: ") +
                  testsupport::kServerErrorReason);
    EXPECT_FALSE(shows(kCash));
    settle();
    testsupport::saveScreenshot(&window, QStringLiteral("payment_dialog_methods_failed"));

    // With the override cleared, the retry button reloads the methods into all four buttons.
    session.backend().clearOverrides();
    click(QStringLiteral("paymentMethodsFailureRetry"));
    waitForMethods();
    EXPECT_FALSE(shows(QStringLiteral("paymentMethodsFailure")));
    EXPECT_EQ(enabledMethods().size(), 4);

    // The card brands the same way, in the card dialog.
    session.backend().overrideRoute("GET", "/private/v1/payment_method_flags/list",
                                    testsupport::kServerError);
    // The card brands route fails the same way once the card dialog opens, and the empty-brands
    // text must not show while the cause is a failure.
    click(kCard);
    ASSERT_EQ(topName(), QStringLiteral("creditDialog"));
    ASSERT_TRUE(waitUntil([&] { return !failureText(QStringLiteral("cardBrandsFailure")).isEmpty(); }));
    EXPECT_EQ(failureText(QStringLiteral("cardBrandsFailure")),
              QStringLiteral("Não foi possível carregar as bandeiras: ") + testsupport::kServerErrorReason);
    EXPECT_FALSE(shows(QStringLiteral("noBrandsText")));
    testsupport::saveScreenshot(&window, QStringLiteral("credit_dialog_brands_failed"));
    session.backend().clearOverrides();
    click(QStringLiteral("cardBrandsFailureRetry"));
    ASSERT_TRUE(waitUntil([&] { return shows(QStringLiteral("cardBrand1")); }));
    EXPECT_FALSE(shows(QStringLiteral("cardBrandsFailure")));
}

TEST_F(PaymentDialogTest, OnlyCashMayExceedTheDueAndTheExcessIsChange) {
    showPayment(cartOf2450(), cashier);
    // 30,00 exceeds the 24,50 due, so only cash stays enabled; an empty field disables every
    // method.
    typeAmount(QStringLiteral("3000"));
    EXPECT_EQ(enabledMethods(), QStringList{kCash});
    EXPECT_FALSE(finishEnabled());
    amount()->clear();
    EXPECT_TRUE(enabledMethods().isEmpty());

    typeAmount(QStringLiteral("3000"));
    // Cash of 30,00 pays the 24,50 and shows 30,00 - 24,50 = 5,50 as change, leaving 0,00 due and
    // finish enabled.
    click(kCash);
    EXPECT_EQ(summary(),
              (QStringList{money("0,00"), money("24,50"), money("30,00"), money("0,00"), money("5,50")}));
    EXPECT_EQ(amount()->text(), QStringLiteral("0,00"));
    // Nothing typed there counts any more.
    QTest::keyClicks(amount(), QStringLiteral("5"));
    EXPECT_EQ(amount()->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(enabledMethods().isEmpty());
    EXPECT_TRUE(finishEnabled());
    testsupport::saveScreenshot(&window, QStringLiteral("payment_dialog_change"));

    click(QStringLiteral("finishSaleButton"));
    const Json sale = postedSale();
    // The payment is posted with the full 30,00 taken and a change of 0, while the total stays
    // 24,50.
    EXPECT_EQ(sale["sale_payments"].dump(),
              R"([{"payment_method_id":1,"amount":30.0,"change":0,"parcels":" "}])");
    EXPECT_EQ(sale["total"], 24.5);
}

// A slip of the finger in cash, R$ 1.000.000.000,00 for a sale of R$ 32,90, is refused under the
// field like every amount of the counter above R$ 1.000.000,00: no method takes it and no sale
// goes out with it. The ceiling itself is still paid, the excess shown as change.
TEST_F(PaymentDialogTest, AnAmountAboveTheCounterCeilingIsRefusedUnderTheFieldAndNothingIsPosted) {
    const struct {
        const char* typed;
        const char* shown;
        bool refused;
    } cases[] = {
        {"100000000000", "1000000000,00", true},
        {"100000000", "1000000,00", false},
    };
    showPayment({row(1, CartRow::kProduct, 1, 32.9)}, cashier);
    // The refused case runs first on the same dialog, and the accepted one ends the loop with
    // break after posting.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.shown);
        typeAmount(QString::fromUtf8(each.typed));
        EXPECT_EQ(amount()->text(), QString::fromUtf8(each.shown));
        EXPECT_EQ(shows(QStringLiteral("amountFieldError")), each.refused);
        if (each.refused) {
            EXPECT_EQ(text(QStringLiteral("amountFieldError")),
                      QStringLiteral("Valor acima do limite de R$\u00A01.000.000,00."));
            EXPECT_TRUE(enabledMethods().isEmpty());
            // The whole slip shows, its first digits too, in a smaller font.
            EXPECT_LE(amount()->fontMetrics().horizontalAdvance(amount()->text()),
                      amount()->contentsRect().width());
            testsupport::saveScreenshot(&window, QStringLiteral("payment_dialog_above_the_ceiling"));
        } else {
            EXPECT_EQ(enabledMethods(), QStringList{kCash});
        }
        // Both clicks happen in either case; for the refused amount they must add no payment and
        // post nothing.
        click(kCash);
        click(QStringLiteral("finishSaleButton"));
        // The ceiling is paid and posted, and the check after the loop reads that post.
        if (!each.refused)
            break;
        EXPECT_TRUE(shows(QStringLiteral("noPaymentsText")));
        EXPECT_EQ(text(QStringLiteral("summaryDue")), money("32,90"));
        EXPECT_EQ(topName(), QStringLiteral("salesModal"));
        settle();
        EXPECT_TRUE(requests("POST", "/private/v1/pos").empty());
    }
    EXPECT_EQ(postedSale()["sale_payments"].dump(),
              R"([{"payment_method_id":1,"amount":1000000.0,"change":0,"parcels":" "}])");
}

TEST_F(PaymentDialogTest, ACartOfCourtesiesFinishesAtOnceWithoutPayments) {
    // Two free services make a total of zero: no method is enabled, the general discount row is
    // disabled and finishing is allowed at once.
    showPayment({row(1, CartRow::kService, 1, 0.0), row(2, CartRow::kService, 2, 0.0)}, cashier);
    EXPECT_EQ(amount()->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(enabledMethods().isEmpty());
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("generalDiscountRow"))->isEnabled());
    EXPECT_TRUE(finishEnabled());
    click(QStringLiteral("finishSaleButton"));
    EXPECT_NE(topName(), QStringLiteral("salesModal"));
    const Json sale = postedSale();
    // The sale goes out with an empty payments array and a total of 0.
    EXPECT_EQ(sale["sale_payments"], Json::array());
    EXPECT_EQ(sale["total"], 0.0);
    EXPECT_TRUE(waitUntil([&] { return topName() == QStringLiteral("successDialog"); }));
}

TEST_F(PaymentDialogTest, WithoutACashierFinishingStopsAndTheDialogStays) {
    showPayment(cartOf2450(), std::nullopt);
    // PIX takes the whole prefilled 24,50, which enables finish. Without a cashier, finishing must
    // neither post nor close the dialog.
    click(kPix);
    ASSERT_TRUE(finishEnabled());
    click(QStringLiteral("finishSaleButton"));
    settle();
    EXPECT_EQ(topName(), QStringLiteral("salesModal"));
    EXPECT_TRUE(requests("POST", "/private/v1/pos").empty());
}

TEST_F(PaymentDialogTest, CardInstallmentsAndNsuThenCashFinishTheSaleAndAFreshPageFollows) {
    // The company is set with auto_issue on, and the sale finished here is later expected in
    // printed.
    useCompany(2, {{"auto_issue", true}});
    sales::SalesPage* page = openSalesPage();
    ASSERT_NE(page, nullptr);
    tap(QStringLiteral("productCard0")); // the shampoo, 32,90
    tap(QStringLiteral("productCard0"));
    tap(QStringLiteral("serviceCard0")); // a haircut, 50,00
    click(QStringLiteral("payButton"));
    waitForMethods();
    // Two shampoos and a haircut: 2 × 32,90 + 50,00 = 115,80.
    EXPECT_EQ(amount()->text(), QStringLiteral("115,80"));

    typeAmount(QStringLiteral("10000"));
    click(kCard);
    ASSERT_EQ(topName(), QStringLiteral("creditDialog"));
    ASSERT_TRUE(waitUntil([&] { return shows(QStringLiteral("cardBrand1")); }));
    // Two presses from one installment give three, posted as parcels "3".
    click(QStringLiteral("parcelsUp"));
    click(QStringLiteral("parcelsUp"));
    tap(QStringLiteral("cardBrand1"));
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("nsuField")), QStringLiteral("123456"));
    click(QStringLiteral("confirmCreditButton"));
    ASSERT_EQ(topName(), QStringLiteral("salesModal"));
    EXPECT_EQ(text(QStringLiteral("paymentTitle0")), QStringLiteral("Cartão de Crédito   "));
    // The card takes 100,00, leaving 15,80 due as the new amount.
    EXPECT_EQ(amount()->text(), QStringLiteral("15,80"));

    typeAmount(QStringLiteral("2000"));
    click(kCash);
    // Cash of 20,00 brings the paid sum to 120,00 and shows 120,00 - 115,80 = 4,20 as change.
    EXPECT_EQ(summary(),
              (QStringList{money("0,00"), money("115,80"), money("120,00"), money("0,00"), money("4,20")}));
    click(QStringLiteral("finishSaleButton"));
    // Card parcels go out as the count in text and cash parcels as a single space, and only the
    // card payment carries an NSU.
    EXPECT_EQ(
        postedBody(),
        R"({"customer_id":null,"total":115.8,"payment_condition":1,"subtotal":115.8,"discount":0.0,)"
        R"("cashier_id":)" +
            std::to_string(cashier) +
            R"(,"salesman_id":1,"sale_items":[)"
            R"({"item_type":"Product","item_id":1,"price":32.9,"qty":2.0,"discount":0.0,"subtotal":65.8},)"
            R"({"item_type":"Service","item_id":1,"price":50.0,"qty":1.0,"discount":0.0,"subtotal":50.0}],)"
            R"("sale_payments":[)"
            R"({"payment_method_id":2,"amount":100.0,"change":0,"parcels":"3","nsu":"123456"},)"
            R"({"payment_method_id":1,"amount":20.0,"change":0,"parcels":" "}]})");

    ASSERT_TRUE(waitForTop(QStringLiteral("successDialog")));
    EXPECT_EQ(text(QStringLiteral("successText")), QStringLiteral("Venda concluída com sucesso!"));
    // The print follows the post, so it gets up to ten seconds; the printed sale carries the NSU
    // and the parcels as a number.
    ASSERT_TRUE(waitUntil([&] { return !printed.isEmpty(); }, 10s));
    EXPECT_EQ(printed.front().sale_payments.front().nsu, QStringLiteral("123456"));
    EXPECT_EQ(printed.front().sale_payments.front().parcels, 3);
    // Advancing the fixture's scheduler two seconds moves past the success dialog to a fresh sales
    // page with an empty cart, on the home page.
    scheduler.advance(2s);
    sales::SalesPage* fresh = shownSalesPage();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->state().cartRows.empty());
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
}

// A price text with more decimals than the cent is rounded once, on its own digits, at the third
// decimal: "32.904999999999999" is 32,90 on the card, in the cart, in the dialog and in the sale
// posted, where its nearest double (32.905) made it 32,91.
TEST_F(PaymentDialogTest, ACataloguePriceIsRoundedOnceFromItsTextToTheCent) {
    const struct {
        const char* sent;
        const char* shown;
        double posted;
    } cases[] = {
        {"32.904999999999999", "32,90", 32.9},
        {"32.905", "32,91", 32.91},
        {"3.2904999999999999e1", "32,90", 32.9},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.sent);
        // Replaces the first product's price text with the case's text before the page loads it.
        session.backend().withData(
            [&](standin::BackendData& data) { data.products[0]["amount"] = each.sent; }); // the shampoo
        ASSERT_NE(openSalesPage(), nullptr);
        // The rounded price must show the same on the card, in the total and in the amount, and go
        // out as that number in price, subtotal and total.
        EXPECT_EQ(find<sales::CardItem>(QStringLiteral("productCard0"))->priceText(), money(each.shown));
        tap(QStringLiteral("productCard0"));
        click(QStringLiteral("payButton"));
        waitForMethods();
        EXPECT_EQ(text(QStringLiteral("summaryTotal")), money(each.shown));
        EXPECT_EQ(amount()->text(), QString::fromUtf8(each.shown));
        testsupport::saveScreenshot(&window, QStringLiteral("payment_dialog_price_from_its_text"));
        click(kCash);
        click(QStringLiteral("finishSaleButton"));
        const Json sale = postedSale();
        EXPECT_EQ(sale["sale_items"][0]["price"], each.posted);
        EXPECT_EQ(sale["sale_items"][0]["subtotal"], each.posted);
        EXPECT_EQ(sale["total"], each.posted);
        ASSERT_TRUE(waitForTop(QStringLiteral("successDialog")));
        // Advancing past the success dialog and clearing the logged requests make the next case's
        // postedSale wait for that case's own POST.
        scheduler.advance(2s);
        session.backend().clearRequests();
    }
}

TEST_F(PaymentDialogTest, ARefusedPostShowsTheErrorAndTheCartStays) {
    sales::SalesPage* page = openSalesPage();
    ASSERT_NE(page, nullptr);
    tap(QStringLiteral("serviceCard0"));
    tap(QStringLiteral("serviceCard1"));
    // The cart is copied before paying so its rows can be compared after the refusal.
    const sales::Cart before = page->state().cartRows;
    click(QStringLiteral("payButton"));
    waitForMethods();
    click(kCash);
    // Refused in the backend's own words; a 5xx would leave the sale possibly made.
    session.backend().overrideRoute("POST", "/private/v1/pos",
                                    {422, "application/json", R"({"messages":"x"})"});
    click(QStringLiteral("finishSaleButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog")));
    EXPECT_EQ(messageText(), QStringLiteral("Erro/Não foi possivel realizar a venda!"));
    click(QStringLiteral("messageButton"));
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
    // After the message the payment dialog is gone, but the sales page keeps every cart row.
    EXPECT_EQ(page->state().cartRows.rows(), before.rows());
}

TEST_F(PaymentDialogTest, AGeneralDiscountKeepsWhatWasPaidAndASecondOneReplacesTheFirst) {
    showPayment(cartOf2450(), cashier);
    typeAmount(QStringLiteral("1000"));
    click(kCash);

    click(QStringLiteral("generalDiscountRow"));
    ASSERT_EQ(topName(), QStringLiteral("discountDialog"));
    settle();
    // The general discount asks for no reason, and its ceiling is the whole 24,50 total.
    EXPECT_FALSE(shows(QStringLiteral("discountReasonField")));
    EXPECT_EQ(text(QStringLiteral("maxDiscountText")),
              QStringLiteral("Valor Máximo para Desconto: ") + money("24,50"));
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("discountField")), QStringLiteral("500"));
    testsupport::saveScreenshot(&window, QStringLiteral("discount_dialog_general"));
    click(QStringLiteral("applyDiscountButton"));
    ASSERT_EQ(topName(), QStringLiteral("salesModal"));
    // A 5,00 discount lowers the total to 19,50; the 10,00 paid stays, so 9,50 is due.
    EXPECT_EQ(summary(), (QStringList{money("5,00"), money("19,50"), money("10,00"), money("9,50")}));
    EXPECT_EQ(amount()->text(), QStringLiteral("9,50"));

    // A second discount of 2,00 replaces the first rather than adding to it: the total is 22,50
    // and the due is 22,50 - 10,00 = 12,50.
    applyGeneralDiscount(QStringLiteral("200"));
    EXPECT_EQ(summary(), (QStringList{money("2,00"), money("22,50"), money("10,00"), money("12,50")}));
}

TEST_F(PaymentDialogTest, AGeneralDiscountIsSpreadOverTheItemsAndTheCfeMatchesThePayments) {
    // Three products, the cheese sold by weight: 0,125 kg at 9,99 comes to 1,24875.
    showPayment({row(1, CartRow::kProduct, 2, 10.0, 1.0), row(2, CartRow::kProduct, 1, 5.5),
                 row(3, CartRow::kProduct, 0.125, 9.99)},
                cashier);
    // The subtotals 19,00 + 5,50 + 1,24875 = 25,74875, less the 10,00 general discount, show as
    // 15,75.
    applyGeneralDiscount(QStringLiteral("1000"));
    EXPECT_EQ(text(QStringLiteral("summaryTotal")), money("15,75"));
    EXPECT_EQ(amount()->text(), QStringLiteral("15,75"));
    typeAmount(QStringLiteral("1000"));
    click(kPix);
    typeAmount(QStringLiteral("1000"));
    click(kCash);
    // PIX 10,00 and cash 10,00 pay 20,00, so 20,00 - 15,75 = 4,25 is change.
    EXPECT_EQ(text(QStringLiteral("summaryChange")), money("4,25"));
    click(QStringLiteral("finishSaleButton"));

    const Json posted = postedSale();
    // What was collected is the 20,00 paid less the change, and the posted total must equal it.
    const Money collected = Money::of(10.0 + 10.0 - 4.25);
    EXPECT_EQ(Money::of(posted["total"].get<double>()), collected);
    Money itemDiscounts;
    Money itemSubtotals;
    for (const Json& item : posted["sale_items"]) {
        itemDiscounts += Money::of(item["discount"].get<double>());
        itemSubtotals += Money::of(item["subtotal"].get<double>());
    }
    // The per-item discounts must add up to the sale's discount, which is the 1,00 item discount
    // plus the 10,00 spread over the items. The item subtotals must add up to the collected 15,75.
    EXPECT_EQ(itemDiscounts, Money::of(posted["discount"].get<double>()));
    EXPECT_EQ(itemDiscounts, Money::of(1.0 + 10.0));
    EXPECT_EQ(itemSubtotals, collected);

    // The sale as the backend keeps it, built into a CF-e by the application's fiscal code: the
    // SAT library's check passes, and the simulated device totals it to what was collected.
    ASSERT_TRUE(waitForTop(QStringLiteral("successDialog")));
    // The posted sale's id is read from storage under kIdXml, defaulting to 0, and fetched with
    // the product list; both fetches must finish and succeed before the XML is built.
    auto sale =
        ApiService::getSale(StorageService::storage().read(StorageService::kIdXml).integer().value_or(0));
    auto products = ApiService::getProducts();
    ASSERT_TRUE(waitUntil([&] { return sale.isFinished() && products.isFinished(); }));
    ASSERT_TRUE(sale.result()->ok() && products.result()->ok());
    // The XML is built from the session company, set to company 1 just before.
    useCompany(1);
    std::string xml = NfcService::saleXml(sale.result()->value(), products.result()->value(),
                                          *SalesController::sessionCompany())
                          .toStdString();
    // The XML is repaired before the SAT library's check, and the simulated device's total must
    // equal the text of the collected amount.
    Movanelib::Api::repairFiscalXml(xml);
    const auto check = Movanelib::Verify::verifySaleXml(xml);
    EXPECT_TRUE(check.passed) << check.message;
    const satsim::SaleOutcome issued = satsim::CfeIssuer().issueSale(xml, std::chrono::system_clock::now());
    ASSERT_TRUE(issued.issued) << issued.refusal;
    EXPECT_EQ(issued.issued->total, collected.text());
}

TEST_F(PaymentDialogTest, CardDialogOrdersFiveBrandsLoadsTheirImagesAndNeedsOne) {
    // The image cache is cleared so the brand images are fetched from this test's routes.
    widgets::NetworkImageCache::instance().clear();
    QImage flag(120, 72, QImage::Format_RGB32);
    flag.fill(QColor(0x1A, 0x1F, 0x71));
    QPainter painter(&flag);
    painter.setPen(Qt::white);
    painter.setFont(QFont(QString(), 22, QFont::Bold));
    painter.drawText(flag.rect(), Qt::AlignCenter, QStringLiteral("CARD"));
    painter.end();
    const std::string png = testsupport::pngBytes(flag);
    // Only a.png and c.png are served with a picture; brands 2, 4 and 5 point at routes not
    // overridden here.
    session.backend().overrideRoute("GET", "/flags/a.png", {200, "image/png", png, {}});
    session.backend().overrideRoute("GET", "/flags/c.png", {200, "image/png", png, {}});
    Json brands = Json::array();
    // Brand ids 1 to 5 are named A to E, and each has an image URL on the backend's base URL.
    for (int id = 1; id <= 5; ++id) {
        const std::string letter(1, static_cast<char>('a' + id - 1));
        brands.push_back({{"id", id},
                          {"name", "Bandeira " + std::string(1, static_cast<char>('A' + id - 1))},
                          {"image_url", session.backend().baseUrl() + "/flags/" + letter + ".png"}});
    }
    session.backend().overrideRoute("GET", "/private/v1/payment_method_flags/list",
                                    {200, "application/json", Json{{"content", brands}}.dump(), {}});

    showPayment({row(1, CartRow::kProduct, 1, 100.0)}, cashier);
    click(kCard);
    ASSERT_EQ(topName(), QStringLiteral("creditDialog"));
    // The prefilled amount is the whole 100,00 due, and one installment is the whole amount.
    EXPECT_EQ(text(QStringLiteral("cardAmountText")), QStringLiteral("Valor a ser pago: ") + money("100,00"));
    EXPECT_EQ(text(QStringLiteral("installmentText")),
              QStringLiteral("Valor da parcela: ") + money("100,00"));
    ASSERT_TRUE(waitUntil([&] { return shows(QStringLiteral("cardBrand5")); }));

    // Brands A to E stand as C, D, E, B, A: in lines of three, left to right.
    QStringList order;
    std::vector<std::pair<QPoint, QString>> tiles;
    for (int id = 1; id <= 5; ++id) {
        auto* tile = find<QWidget>(QStringLiteral("cardBrand%1").arg(id));
        tiles.emplace_back(tile->mapTo(&window, QPoint(0, 0)), QString(QChar('A' + id - 1)));
    }
    // Tiles are sorted by their top-left corner, row first, to read the order in which they are
    // displayed.
    std::sort(tiles.begin(), tiles.end(), [](const auto& a, const auto& b) {
        return std::pair(a.first.y(), a.first.x()) < std::pair(b.first.y(), b.first.x());
    });
    for (const auto& tile : tiles)
        order << tile.second;
    EXPECT_EQ(order.join(QString()), QStringLiteral("CDEBA"));
    const auto image = [&](int id) {
        return find<QWidget>(QStringLiteral("cardBrand%1").arg(id))->findChild<widgets::NetworkImage*>();
    };
    // Brands 1 and 3 must replace their fallback with the served image, and brand 2 must end with
    // no URL or its fallback.
    ASSERT_TRUE(waitUntil([&] { return !image(1)->showsFallback() && !image(3)->showsFallback(); }));
    EXPECT_TRUE(waitUntil([&] { return image(2)->url().isEmpty() || image(2)->showsFallback(); }));

    // Confirming with no brand picked raises a notice, and dismissing it returns to the card
    // dialog.
    click(QStringLiteral("confirmCreditButton"));
    ASSERT_EQ(topName(), QStringLiteral("redCrossNotice"));
    EXPECT_EQ(text(QStringLiteral("noticeText")), QStringLiteral("Selecione uma bandeira válida!"));
    click(QStringLiteral("noticeOk"));
    ASSERT_EQ(topName(), QStringLiteral("creditDialog"));

    // The installment count stops at 1 going down, and 3 installments of 100,00 come to 33,33
    // each.
    click(QStringLiteral("parcelsDown"));
    EXPECT_EQ(text(QStringLiteral("parcelsCount")), QStringLiteral("1"));
    click(QStringLiteral("parcelsUp"));
    click(QStringLiteral("parcelsUp"));
    EXPECT_EQ(text(QStringLiteral("parcelsCount")), QStringLiteral("3"));
    EXPECT_EQ(text(QStringLiteral("installmentText")), QStringLiteral("Valor da parcela: ") + money("33,33"));
    // Twelve more presses from 3 stop at 12, and nine presses down return to 3, the count that is
    // posted.
    for (int press = 0; press < 12; ++press)
        click(QStringLiteral("parcelsUp"));
    EXPECT_EQ(text(QStringLiteral("parcelsCount")), QStringLiteral("12"));
    for (int press = 0; press < 9; ++press)
        click(QStringLiteral("parcelsDown"));
    // The picked brand is drawn at full opacity and the others at half.
    tap(QStringLiteral("cardBrand3"));
    EXPECT_DOUBLE_EQ(image(3)->opacity(), 1.0);
    EXPECT_DOUBLE_EQ(image(1)->opacity(), 0.5);
    testsupport::saveScreenshot(&window, QStringLiteral("credit_dialog"));

    click(QStringLiteral("confirmCreditButton"));
    ASSERT_EQ(topName(), QStringLiteral("salesModal"));
    EXPECT_TRUE(finishEnabled());
    click(QStringLiteral("finishSaleButton"));
    // An NSU left empty is posted as such: the card's payment always says what was typed.
    EXPECT_EQ(postedSale()["sale_payments"].dump(),
              R"([{"payment_method_id":2,"amount":100.0,"change":0,"parcels":"3","nsu":""}])");
}

TEST_F(PaymentDialogTest, TheSalesPageUnderTheDialogNeverDrawsOverIt) {
    // The narrow page puts an out-of-stock card and the panel under the dialog.
    window.resize(800, 800);
    ASSERT_NE(openSalesPage(), nullptr);
    tap(QStringLiteral("serviceCard0"));
    click(QStringLiteral("payButton"));
    waitForMethods();
    QApplication::setCursorFlashTime(0); // the caret stays drawn: both pictures have it
    // The first check is the dialog as first shown over the page; each later one follows a change
    // that redraws part of it.
    EXPECT_EQ(repaintFaults(), 0);
    // Letters leave the amount empty and the methods disabled: those parts are drawn again.
    QTest::keyClicks(amount(), QStringLiteral("abc"));
    EXPECT_EQ(repaintFaults(), 0);
    // The actions drawn again (a hover, a press), over the panel.
    for (const char* action : {"cancelPaymentButton", "finishSaleButton"})
        find<QWidget>(QString::fromUtf8(action))->update();
    EXPECT_EQ(repaintFaults(), 0);
    testsupport::saveScreenshot(&window, QStringLiteral("payment_dialog_over_the_sales_page"));
}

TEST_F(PaymentDialogTest, TheFadedCardBrandsUnderTheNoticeNeverDrawOverIt) {
    showPayment({row(1, CartRow::kProduct, 1, 100.0)}, cashier);
    click(kCard);
    ASSERT_TRUE(waitUntil([&] { return shows(QStringLiteral("cardBrand1")); }));
    click(QStringLiteral("confirmCreditButton")); // no brand picked: every brand is faded
    ASSERT_EQ(topName(), QStringLiteral("redCrossNotice"));
    QWidget* notice = window.navigator().topWidget();
    int brandsBeneath = 0;
    // Only brand pictures with two spots under the notice count. Each of them must leave the
    // notice without repaint faults, and at least one must lie beneath it.
    for (QWidget* picture : window.findChildren<widgets::NetworkImage*>(QStringLiteral("brandImage"))) {
        if (!testsupport::repaintTwoSpotsOver(*notice, *picture))
            continue;
        ++brandsBeneath;
        EXPECT_EQ(repaintFaults(), 0) << picture->parentWidget()->objectName().toStdString();
    }
    EXPECT_GT(brandsBeneath, 0);
    testsupport::saveScreenshot(&window, QStringLiteral("credit_dialog_under_its_notice"));
}

TEST_F(PaymentDialogTest, WithoutBrandsNothingCanBePickedAndCancellingEitherDialogTakesNothing) {
    // With an empty brand list the dialog shows the no-brands text, and confirming can only raise
    // the notice.
    session.backend().overrideRoute("GET", "/private/v1/payment_method_flags/list",
                                    {200, "application/json", R"({"content":[]})", {}});
    showPayment({row(1, CartRow::kProduct, 1, 100.0)}, cashier);
    click(kCard);
    ASSERT_EQ(topName(), QStringLiteral("creditDialog"));
    // Waits until the brands request is logged before settling, so the empty list has been
    // handled.
    ASSERT_TRUE(waitUntil([&] { return !requests("GET", "/private/v1/payment_method_flags").empty(); }));
    settle();
    EXPECT_EQ(text(QStringLiteral("noBrandsText")), QStringLiteral("Nenhum crédito disponível"));
    click(QStringLiteral("confirmCreditButton"));
    ASSERT_EQ(topName(), QStringLiteral("redCrossNotice"));
    click(QStringLiteral("noticeOk"));
    // Cancelling the card dialog adds no payment, and cancelling the payment dialog posts no sale.
    click(QStringLiteral("cancelCreditButton"));
    ASSERT_EQ(topName(), QStringLiteral("salesModal"));
    EXPECT_TRUE(shows(QStringLiteral("noPaymentsText")));
    EXPECT_EQ(text(QStringLiteral("summaryDue")), money("100,00"));

    click(QStringLiteral("cancelPaymentButton"));
    EXPECT_NE(topName(), QStringLiteral("salesModal"));
    settle();
    EXPECT_TRUE(requests("POST", "/private/v1/pos").empty());
}

TEST(CreditDialogOrderTest, BrandsStandAtTheirDisplayPositionsSkippingThoseMissing) {
    // Builds count brands with ids from 0 and names from A, then reads their names in
    // displayOrder.
    const auto order = [](int count) {
        QList<Credit> brands;
        for (int i = 0; i < count; ++i)
            brands << Credit{i, QString(QChar('A' + i)), {}};
        QString names;
        for (const Credit& brand : sales::CreditDialog::displayOrder(brands))
            names += *brand.name;
        return names;
    };
    // Eight brands take the fixed order H F C D E B A G. With fewer, the missing ones are skipped,
    // so five give CDEBA, and brands past the eighth follow in their own order.
    EXPECT_EQ(order(8), QStringLiteral("HFCDEBAG"));
    EXPECT_EQ(order(5), QStringLiteral("CDEBA"));
    EXPECT_EQ(order(1), QStringLiteral("A"));
    EXPECT_EQ(order(0), QString());
    EXPECT_EQ(order(10), QStringLiteral("HFCDEBAGIJ"));
}

} // namespace
