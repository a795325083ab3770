/*
 * Behaviour tests for the sales page in a 1600×900 window. They cover opening a cashier, barcode
 * input from a keyboard wedge and from the code dialog, card taps within stock, weighed products,
 * discounts and courtesies, card layouts, and an answer that arrives after its page is gone.
 * openPage rebuilds the home page, and waitForPage waits for the cashier check and for a
 * product-list request newer than productListsAsked, so each wait sees the new page's own request.
 * advance moves the clock and the scheduler together, so timed behaviour such as the five-second
 * code display or the wedge's key gaps happens without real waiting.
 */
#include "app/navigator.h"
#include "app/views/sales/card_item.h"
#include "app/views/sales/sales_page.h"
#include "app/views/shell/home_page.h"
#include "app/views/shell/quorvel_pdv.h"
#include "app/widgets/elided_label.h"
#include "app/widgets/field_dialog.h"
#include "core/session/storage_service.h"
#include "support/print_money.h"
#include "support/print_qstring.h"
#include "support/screen_fixture.h"
#include "support/screenshot.h"
#include "support/thread_hold_probe.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

#include <algorithm>

namespace {

using namespace std::chrono_literals;
using sales::SalesPage;

// Money labels join "R$" and the amount with this no-break space; money() builds the expected
// texts from it.
const QString kNbsp = QString(QChar(0x00A0));
// The first page of the product list, with its page size and number. Tests hold it to keep the
// lists loading and name it to settle.
const std::string kFirstProductsPage = "/private/v1/products/list?paginates_per=11&page=1";
const std::string kCheckPath = "/private/v1/cashiers/check_cashier";
// A scan the cart shows within this is shown at once to the operator; the window's thread is
// otherwise held a few milliseconds at a time, even on a loaded machine.
constexpr auto kAtOnce = 1s;

// For example, money("32,90") gives "R$", a no-break space, then "32,90".
QString money(const char* amount) {
    return QStringLiteral("R$") + kNbsp + QString::fromUtf8(amount);
}

class SalesPageTest : public testsupport::ScreenFixture {
protected:
    // Wide enough for a row of five cards and a search tile beside the panel.
    SalesPageTest() { window.resize(1600, 900); }

    // A new home page on the sales page, which starts afresh; waits for it to hear whether a
    // cashier is open and to get its card lists (or, when `listsLoad` is false, to ask for them).
    void openPage(bool listsLoad = true) {
        // Starts the home page at its first tab, which holds the sales page, replacing everything
        // on the stack.
        window.navigator().replaceAllWithHome(0);
        waitForPage(listsLoad);
    }
    // Waits for a page with an answered cashier check and one more product-list request than seen
    // before. It then records the new count. Worked example: after the first opening 1 request is
    // recorded, so the next call waits until there are 2.
    void waitForPage(bool listsLoad = true) {
        ASSERT_TRUE(testsupport::waitUntil([&] {
            // page() is tested first so state() is never read on a null page.
            return page() && !page()->state().cashierCheck.isEmpty() &&
                   session.requestsTo("/private/v1/products/list").size() > productListsAsked;
        }));
        productListsAsked = session.requestsTo("/private/v1/products/list").size();
        // With lists that load, waits until either list holds items. Otherwise the held first page
        // is named to settle, which then does not wait for it.
        if (listsLoad) {
            ASSERT_TRUE(testsupport::waitUntil([&] {
                return !page()->state().cardProducts.isEmpty() || !page()->state().cardServices.isEmpty();
            }));
            settle();
        } else {
            settle({kFirstProductsPage});
        }
    }
    // The clock and the scheduler move by the same amount, so code reading the time and timers
    // firing see the same elapsed time.
    void advance(std::chrono::milliseconds by) {
        clock.set(clock.now().addMSecs(by.count()));
        scheduler.advance(by);
    }
    // Cards and placeholders are not buttons.
    bool shows(const QString& name) const { return find<QWidget>(name) != nullptr; }
    QString text(const QString& name) const {
        auto* label = find<QLabel>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    QString noticeText() const { return text(QStringLiteral("noticeText")); }
    // Assumes a FieldDialog with that name is shown; the result is dereferenced without a check.
    QString fieldError(const QString& dialog) const {
        return find<widgets::FieldDialog>(dialog)->errorText();
    }
    // Settling after back() lets whatever the closing starts finish before the next step.
    void closeTop() {
        window.navigator().back();
        settle();
    }
    // The page of the home page showing now; a replaced one lingers, hidden, until it is deleted.
    SalesPage* page() const {
        QWidget* current = window.navigator().currentPage();
        return current ? current->findChild<SalesPage*>() : nullptr;
    }
    // Requires a current sales page, since page() is dereferenced.
    const sales::Cart& cart() const { return page()->state().cartRows; }
    // Counts barcode lookups of any code, so tests can show a scan did or did not reach the
    // backend.
    std::size_t barcodeLookups() const {
        return session.requestsTo("/private/v1/products/get_product_by_barcode").size();
    }
    // What a keyboard-wedge scanner types: each key reaches the window the way the system delivers it.
    void wedgeKeys(const QString& keys, std::chrono::milliseconds gap = 20ms) {
        // Time moves by `gap` before each key, so the default 20 ms makes a fast burst and a
        // larger gap a slow typist. Keys are sent as Latin-1, which covers the digits used here.
        for (const QChar key : keys) {
            advance(gap);
            QTest::keyClick(window.windowHandle(), key.toLatin1());
        }
    }
    // The closing Return of a scan, after the same gap as the keys.
    void wedgeEnter(std::chrono::milliseconds gap = 20ms) {
        advance(gap);
        QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    }
    // 0 means storage holds no integer; the page writes -1 for "no cashier open".
    qint64 storedCashier() const {
        return StorageService::storage().read(StorageService::kCashierId).integer().value_or(0);
    }

    // How many product-list requests waitForPage has already seen. Each new page must add at least
    // one.
    std::size_t productListsAsked = 0;
};

// With no cashier open, the page offers an opening dialog. The amount field starts at "0,00",
// selected and focused, and a click outside does not close the dialog. Typed digits fill from the
// cents: "12345" reads 123,45 and is posted as 123.45.
TEST_F(SalesPageTest, NoOpenCashierAsksForTheOpeningAmountAndOpensIt) {
    openPage();
    ASSERT_TRUE(waitForTop(QStringLiteral("openCashModal")));
    EXPECT_EQ(StorageService::storage().read(StorageService::kCashierId).integer(), -1);
    auto* amount = find<QLineEdit>(QStringLiteral("openingAmountField"));
    EXPECT_EQ(amount->text(), QStringLiteral("0,00"));
    EXPECT_EQ(amount->selectedText(), QStringLiteral("0,00"));
    EXPECT_TRUE(amount->hasFocus());
    testsupport::saveScreenshot(&window, QStringLiteral("open_cash_modal"));

    // Clicks near the corner of the dialog's parent, outside the dialog, which must stay on top.
    QTest::mouseClick(window.navigator().topWidget()->parentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(topName(), QStringLiteral("openCashModal"));

    QTest::keyClicks(amount, QStringLiteral("12345"));
    EXPECT_EQ(amount->text(), QStringLiteral("123,45"));
    click(QStringLiteral("openButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("successDialog")));
    EXPECT_EQ(text(QStringLiteral("successText")), QStringLiteral("Caixa aberto com sucesso!"));
    const auto posted = session.requestsTo("/private/v1/cashiers");
    ASSERT_EQ(posted.back().method, "POST");
    EXPECT_EQ(posted.back().body, R"({"start_amount":123.45})");

    // After two seconds the success dialog gives way. waitForPage then needs a further
    // product-list request, so the page reloads after opening.
    advance(2s);
    waitForPage();
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
    EXPECT_NE(StorageService::storage().read(StorageService::kCashierId).integer(), -1);
}

// A product scanned by mistake into "Abrir Caixa" (its digits and Enter, from the wedge) reads as
// an amount no counter opens with: refused in the field with why, and no cashier is opened.
TEST_F(SalesPageTest, AScanIntoTheOpeningAmountOpensNoCashier) {
    // Thirteen scanned digits, read as cents, give 78910001001,03. That is past the opening limit,
    // so the field shows the error, no opening is posted, and no barcode lookup is made.
    openPage();
    ASSERT_TRUE(waitForTop(QStringLiteral("openCashModal")));
    auto* amount = find<QLineEdit>(QStringLiteral("openingAmountField"));
    wedgeKeys(QStringLiteral("7891000100103"));
    wedgeEnter();
    EXPECT_EQ(amount->text(), QStringLiteral("78910001001,03"));
    ASSERT_EQ(topName(), QStringLiteral("openCashModal"));
    EXPECT_EQ(find<widgets::FieldDialog>(QStringLiteral("openCashModal"))->errorText(),
              QStringLiteral("Valor acima do limite de R$\u00A01.000.000,00."));
    testsupport::saveScreenshot(&window, QStringLiteral("open_cash_modal_scanned_into"));
    settle();
    const auto openings = [&] {
        const auto sent = session.requestsTo("/private/v1/cashiers");
        return std::count_if(sent.begin(), sent.end(),
                             [](const auto& each) { return each.method == "POST"; });
    };
    EXPECT_EQ(openings(), 0);
    EXPECT_EQ(barcodeLookups(), 0U);

    // Typed over, an amount the counter takes opens it.
    amount->selectAll();
    QTest::keyClicks(amount, QStringLiteral("15000"));
    QTest::keyClick(amount, Qt::Key_Return);
    ASSERT_TRUE(waitForTop(QStringLiteral("successDialog")));
    EXPECT_EQ(openings(), 1);
    EXPECT_EQ(session.requestsTo("/private/v1/cashiers").back().body, R"({"start_amount":150.0})");
}

// An empty amount is refused in the field. Cancel leaves one navigator entry on the home page's
// second tab and sends no request other than GETs to the cashiers routes.
TEST_F(SalesPageTest, CancellingTheOpeningLandsOnTheSalesHistoryWithoutARequest) {
    openPage();
    ASSERT_TRUE(waitForTop(QStringLiteral("openCashModal")));
    find<QLineEdit>(QStringLiteral("openingAmountField"))->clear();
    click(QStringLiteral("openButton"));
    EXPECT_EQ(fieldError(QStringLiteral("openCashModal")), QStringLiteral("Este campo é obrigatório."));
    click(QStringLiteral("cancelButton"));
    auto* home = qobject_cast<shell::HomePage*>(window.navigator().currentPage());
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->selectedIndex(), 1);
    EXPECT_EQ(window.navigator().entryCount(), 1);
    for (const auto& request : session.requestsTo("/private/v1/cashiers"))
        EXPECT_EQ(request.method, "GET") << request.target;
}

// Escape closes the opening dialog and leaves the page usable: a service card still adds a row.
// Payment and the position link each check again before offering an opening, instead of trusting
// the first check's answer.
TEST_F(SalesPageTest, WithoutACashierPaymentAndPositionAskToOpenOneAndEscapeLeavesThePageUsable) {
    openPage();
    ASSERT_TRUE(waitForTop(QStringLiteral("openCashModal")));
    QTest::keyClick(find<QWidget>(QStringLiteral("openingAmountField")), Qt::Key_Escape);
    EXPECT_EQ(topName(), QStringLiteral("homePage"));

    tap(QStringLiteral("serviceCard0"));
    EXPECT_EQ(cart().size(), 1);
    for (const char* control : {"payButton", "cashierPositionLink"}) {
        const std::size_t checks = session.requestsTo(kCheckPath).size();
        click(QString::fromUtf8(control));
        ASSERT_TRUE(waitForTop(QStringLiteral("openCashModal"))) << control;
        // Asked again before an opening is offered.
        EXPECT_EQ(session.requestsTo(kCheckPath).size(), checks + 1) << control;
        QTest::keyClick(find<QWidget>(QStringLiteral("openingAmountField")), Qt::Key_Escape);
        EXPECT_EQ(topName(), QStringLiteral("homePage")) << control;
    }
    // Only the checks reached the cashier routes: no position was asked for.
    EXPECT_EQ(session.requestsTo("/private/v1/cashiers").size(), session.requestsTo(kCheckPath).size());
}

// An opening whose outcome could not be known ("O caixa pode ter sido aberto…") may have opened the
// cashier after the page checked: the payment and the position find it instead of offering a
// second opening, which the backend would refuse.
TEST_F(SalesPageTest, ACashierOpenedSinceThePageCheckedIsFoundBeforeAnOpeningIsOffered) {
    // Each control is paired with the dialog it must reach once the check finds a cashier that was
    // opened after the page's own check.
    const std::pair<const char*, const char*> cases[] = {{"payButton", "salesModal"},
                                                         {"cashierPositionLink", "positionModal"}};
    for (const auto& [control, opens] : cases) {
        SCOPED_TRACE(control);
        // Closes any cashier the backend holds open, so the page finds none. This also closes the
        // one the previous pass opened, giving each pass the same start.
        session.backend().withData([](standin::BackendData& data) {
            if (Json* open = data.openCashier())
                (*open)["status"] = "CLOSED";
        });
        openPage();
        ASSERT_TRUE(waitForTop(QStringLiteral("openCashModal")));
        QTest::keyClick(find<QWidget>(QStringLiteral("openingAmountField")), Qt::Key_Escape);
        tap(QStringLiteral("serviceCard0"));

        // Opened on the backend after the page checked, so only a new check can find it.
        const qint64 cashier = session.openCashier();
        click(QString::fromUtf8(control));
        ASSERT_TRUE(waitForTop(QString::fromUtf8(opens)));
        testsupport::saveScreenshot(&window,
                                    QStringLiteral("opened_since_checked_") + QString::fromUtf8(opens));
        // The cashier found is stored and becomes the page's check result, and every request to
        // the cashiers routes was a GET, so no second opening was tried.
        EXPECT_EQ(storedCashier(), cashier);
        EXPECT_EQ(page()->state().cashierCheck.front().id, cashier);
        for (const auto& request : session.requestsTo("/private/v1/cashiers"))
            EXPECT_EQ(request.method, "GET") << request.target;
    }
}

// The check finds the open cashier but storage refuses to keep it. The page reports the disk
// error, storage keeps -1, and the page goes on with the cashier it found.
TEST_F(SalesPageTest, AnOpenCashierTheDiskCannotKeepIsToldAndThePageSellsWithItAnyway) {
    // The backend has a cashier open while storage says -1, so the page must write the found id,
    // and that write is the one refused.
    const qint64 cashier = session.openCashier();
    StorageService::storage().write(StorageService::kCashierId, -1);
    session.disk().refuseFromWrite(1);
    openPage();
    ASSERT_TRUE(window.navigator().snackbarShowing());
    EXPECT_EQ(window.navigator().snackbarText(),
              QStringLiteral("Não foi possível salvar a sessão: disco cheio."));
    testsupport::saveScreenshot(&window, QStringLiteral("sales_page_cashier_not_saved"));
    EXPECT_EQ(storedCashier(), -1);
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
    EXPECT_EQ(page()->state().cashierCheck.front().id, cashier);
}

// Payment names every missing field in its notice. The list shrinks as a professional and a
// product are given, and customer selection shows the chosen name, with or without an id.
TEST_F(SalesPageTest, PaymentNamesWhatIsMissing) {
    openCashier();
    openPage();
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
    testsupport::saveScreenshot(&window, QStringLiteral("sales_page_empty"));
    EXPECT_EQ(text(QStringLiteral("emptyCart")), QStringLiteral("Nenhum Item Adicionado"));
    for (const char* total : {"subtotalValue", "discountValue", "totalValue"})
        EXPECT_EQ(text(QString::fromUtf8(total)), money("0,00")) << total;

    click(QStringLiteral("payButton"));
    ASSERT_EQ(topName(), QStringLiteral("redCrossNotice"));
    EXPECT_EQ(text(QStringLiteral("noticeTitle")), QStringLiteral("Campos Vazios"));
    EXPECT_EQ(noticeText(), QStringLiteral("Por favor, preencha o campo Produto/Serviço"));
    click(QStringLiteral("noticeOk"));

    // A page built while the store names no operator has no professional either.
    StorageService::storage().write(StorageService::kOperatorId, store::StoreValue());
    openPage();
    EXPECT_EQ(text(QStringLiteral("operatorName")), QStringLiteral("Operador Demo"));
    click(QStringLiteral("payButton"));
    EXPECT_EQ(noticeText(),
              QStringLiteral("Por favor, preencha o campo 'Profissional' 'Operador' Produto/Serviço"));
    closeTop();
    // A professional with id 5 and empty name texts. The next notice no longer names the
    // professional, and its name label shows empty.
    page()->handleSelectedProfessional(5, QString(), QString());
    tap(QStringLiteral("serviceCard0"));
    click(QStringLiteral("payButton"));
    // The expected message ends with a space after the last quoted field.
    EXPECT_EQ(noticeText(), QStringLiteral("Por favor, preencha o campo 'Operador' "));
    closeTop();
    // A professional picked without a name shows an empty name.
    EXPECT_EQ(text(QStringLiteral("professionalName")), QString());
    page()->handleSelectedCustomer(12, QStringLiteral("Maria"));
    EXPECT_EQ(text(QStringLiteral("customerName")), QStringLiteral("Maria"));
    // No id with the counter-sale name, which is shown as given.
    page()->handleSelectedCustomer(std::nullopt, QStringLiteral("VENDA BALCÃO"));
    EXPECT_EQ(text(QStringLiteral("customerName")), QStringLiteral("VENDA BALCÃO"));
}

// The backend's product code has leading zeros. Scanning "0789" looks up 789, as a whole number,
// finds the product, and shows the code as typed for exactly five seconds: still shown at 4900 ms,
// gone at 5000 ms, with the insert button back.
TEST_F(SalesPageTest, FastWedgeKeysLookUpTheCodeAsAWholeNumberAndShowItForFiveSeconds) {
    openCashier();
    session.backend().withData(
        [](standin::BackendData& data) { data.products[0]["bar_code"] = "0000000000789"; });
    openPage();
    wedgeKeys(QStringLiteral("0789"));
    wedgeEnter();
    ASSERT_TRUE(testsupport::waitUntil([&] { return cart().size() == 1; }));
    const auto lookups = session.requestsTo("/private/v1/products/get_product_by_barcode");
    ASSERT_EQ(lookups.size(), 1U);
    EXPECT_EQ(lookups[0].target, "/private/v1/products/get_product_by_barcode?barcode=789");
    EXPECT_EQ(text(QStringLiteral("scannedCode")), QStringLiteral("CÓDIGO: 0789"));
    EXPECT_EQ(cart().at(0).name, QStringLiteral("Shampoo Hidratante 300ml"));
    EXPECT_DOUBLE_EQ(cart().at(0).quantity, 1);

    advance(4900ms);
    EXPECT_TRUE(shows(QStringLiteral("scannedCode")));
    advance(100ms);
    EXPECT_FALSE(shows(QStringLiteral("scannedCode")));
    EXPECT_TRUE(shows(QStringLiteral("insertCodeButton")));
}

// Keys 300 ms apart, a late Return and a second lone Return do not make a scan. Under a notice
// covering the page, even a fast burst looks nothing up and adds nothing.
TEST_F(SalesPageTest, SlowKeysAStrayEnterAndScansUnderADialogLookNothingUp) {
    openCashier();
    openPage();
    wedgeKeys(QStringLiteral("0789"), 300ms);
    wedgeEnter(500ms);
    wedgeEnter();
    settle();
    EXPECT_TRUE(session.requestsTo("/private/v1/products/get_product_by_barcode").empty());
    EXPECT_EQ(topName(), QStringLiteral("homePage"));

    click(QStringLiteral("payButton")); // a notice now covers the page
    ASSERT_EQ(topName(), QStringLiteral("redCrossNotice"));
    wedgeKeys(QStringLiteral("7891000100103"));
    wedgeEnter();
    settle();
    EXPECT_TRUE(session.requestsTo("/private/v1/products/get_product_by_barcode").empty());
    EXPECT_TRUE(cart().empty());
}

// The code dialog takes focus and refuses an empty confirm. A wedge burst then types into its
// field and Return submits it, giving one lookup. Later, a code of spaces is refused without a
// lookup, so the count stays 1.
TEST_F(SalesPageTest, ACodeTypedIntoTheBarcodeDialogIsLookedUpOnce) {
    openCashier();
    openPage();
    click(QStringLiteral("insertCodeButton"));
    ASSERT_EQ(topName(), QStringLiteral("codModal"));
    auto* field = find<QLineEdit>(QStringLiteral("codeField"));
    EXPECT_TRUE(field->hasFocus());
    testsupport::saveScreenshot(&window, QStringLiteral("cod_modal"));
    click(QStringLiteral("confirmButton"));
    EXPECT_EQ(fieldError(QStringLiteral("codModal")), QStringLiteral("Por favor, insira um valor"));

    // A scanner used while the dialog is open types into its field, Enter included.
    wedgeKeys(QStringLiteral("7891000100103"));
    wedgeEnter();
    ASSERT_TRUE(testsupport::waitUntil([&] { return cart().size() == 1; }));
    settle();
    EXPECT_EQ(session.requestsTo("/private/v1/products/get_product_by_barcode").size(), 1U);
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
    EXPECT_EQ(text(QStringLiteral("scannedCode")), QStringLiteral("CÓDIGO: 7891000100103"));

    advance(5s); // the button comes back in place of the code
    click(QStringLiteral("insertCodeButton"));
    // The field presumably starts empty again, so only the three spaces are typed.
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("codeField")), QStringLiteral("   "));
    click(QStringLiteral("confirmButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("redCrossNotice")));
    EXPECT_EQ(noticeText(), QStringLiteral("Código de barras inválido, tente novamente!"));
    EXPECT_EQ(session.requestsTo("/private/v1/products/get_product_by_barcode").size(), 1U);
}

// An unknown code shows a notice and leaves the existing row alone. The next wedge burst's Return
// closes that notice, and the burst's code is looked up and added as a second row.
TEST_F(SalesPageTest, AnUnknownCodeIsRefusedAndTheNextScanClosesItsMessageAndReachesThePage) {
    openCashier();
    openPage();
    tap(QStringLiteral("serviceCard0"));
    wedgeKeys(QStringLiteral("555"));
    wedgeEnter();
    ASSERT_TRUE(waitForTop(QStringLiteral("redCrossNotice")));
    EXPECT_EQ(noticeText(), QStringLiteral("Código de barras inválido, tente novamente!"));
    ASSERT_EQ(cart().size(), 1);
    EXPECT_EQ(cart().at(0).item_type, QStringLiteral("Service"));
    testsupport::saveScreenshot(&window, QStringLiteral("sales_page_unknown_code"));

    // The scanner's next burst: its Return closes the message and its code is looked up.
    wedgeKeys(QStringLiteral("7891000100103"));
    wedgeEnter();
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return cart().size() == 2; }));
    EXPECT_EQ(cart().at(1).name, QStringLiteral("Shampoo Hidratante 300ml"));
    EXPECT_EQ(text(QStringLiteral("scannedCode")), QStringLiteral("CÓDIGO: 7891000100103"));
    const auto lookups = session.requestsTo("/private/v1/products/get_product_by_barcode");
    ASSERT_EQ(lookups.size(), 2U);
    EXPECT_EQ(lookups[1].target, "/private/v1/products/get_product_by_barcode?barcode=7891000100103");
    settle();
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
}

// A price whose zero carries an exponent no number reaches is zero: the page opens with it on its
// card and the product scanned comes into the cart at once, where the zeros were padded up to the
// exponent until the memory ran out and the application ended.
TEST_F(SalesPageTest, AZeroPriceWithAHugeExponentIsShownAtOnce) {
    openCashier();
    session.backend().withData([](standin::BackendData& data) {
        data.products[0]["amount"] = "0e999999999999999999"; // the shampoo
    });
    openPage();
    EXPECT_EQ(find<sales::CardItem>(QStringLiteral("productCard0"))->priceText(), money("0,00"));

    // Records how long the window's thread is held while the scan is handled, so a slow conversion
    // would show as one long hold.
    testsupport::ThreadHoldProbe holds;
    wedgeKeys(QStringLiteral("7891000100103"));
    wedgeEnter();
    ASSERT_TRUE(testsupport::waitUntil([&] { return cart().size() == 1; }));
    settle();
    EXPECT_LT(holds.longest(), kAtOnce);
    EXPECT_EQ(cart().at(0).name, QStringLiteral("Shampoo Hidratante 300ml"));
    EXPECT_EQ(text(QStringLiteral("cartRow0Price")), money("0,00"));
    EXPECT_EQ(text(QStringLiteral("cartRow0Subtotal")), money("0,00"));
    testsupport::saveScreenshot(&window, QStringLiteral("sales_page_zero_price_huge_exponent"));
}

// A weight product's code opens the weighing dialog instead of adding a unit. Weight is typed in
// grams, so "1500" reads 1,500 kg. Weighed rows have no plus or minus, and a second weighing of
// the same product makes a new row instead of merging.
TEST_F(SalesPageTest, AWeightProductIsWeighedAndNeverMerged) {
    openCashier();
    openPage();
    wedgeKeys(QStringLiteral("2000030000002"));
    wedgeEnter();
    ASSERT_TRUE(waitForTop(QStringLiteral("kGModal")));
    auto* weight = find<QLineEdit>(QStringLiteral("weightField"));
    EXPECT_EQ(weight->text(), QStringLiteral("1,0"));
    EXPECT_EQ(weight->selectedText(), QStringLiteral("1,0"));
    // "1,0" is selected, so typing replaces it with "0". A zero weight is refused as no value and
    // adds nothing.
    QTest::keyClicks(weight, QStringLiteral("0"));
    click(QStringLiteral("confirmButton"));
    EXPECT_EQ(fieldError(QStringLiteral("kGModal")), QStringLiteral("Por favor, insira um valor"));
    EXPECT_TRUE(cart().empty());

    weight->selectAll();
    QTest::keyClicks(weight, QStringLiteral("1500"));
    EXPECT_EQ(weight->text(), QStringLiteral("1,500"));
    testsupport::saveScreenshot(&window, QStringLiteral("kg_modal"));
    QTest::keyClick(weight, Qt::Key_Return);
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
    ASSERT_EQ(cart().size(), 1);
    EXPECT_DOUBLE_EQ(cart().at(0).quantity, 1.5);
    EXPECT_EQ(text(QStringLiteral("cartRow0Quantity")), QStringLiteral("1.5"));
    EXPECT_FALSE(shows(QStringLiteral("cartRow0Plus")));
    EXPECT_FALSE(shows(QStringLiteral("cartRow0Minus")));

    // The same product from its card: weighed again, a row of its own.
    advance(5s);
    tap(QStringLiteral("productCard2"));
    ASSERT_EQ(topName(), QStringLiteral("kGModal"));
    // "250" reads 0,250 kg, a quarter kilo.
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("weightField")), QStringLiteral("250"));
    click(QStringLiteral("confirmButton"));
    ASSERT_EQ(cart().size(), 2);
    EXPECT_DOUBLE_EQ(cart().at(1).quantity, 0.25);
    // A quarter of 49,90 is 12,475, and the subtotal keeps it to the cent as 12,48.
    EXPECT_EQ(cart().at(1).subtotal, Money::of(12.48)); // 12.475 to the cent
}

// Taps add units of a card's item, merging repeats of the same item. The cart keeps a service and
// a product with the same id apart. Placeholders add nothing, an empty stock is refused, and plus
// stops at the stock.
TEST_F(SalesPageTest, CardTapsFillTheCartWithinTheStock) {
    openCashier();
    openPage();
    auto* shampoo = find<sales::CardItem>(QStringLiteral("productCard0"));
    EXPECT_EQ(shampoo->stockText(), QStringLiteral("Qtd. 12.0"));
    EXPECT_EQ(shampoo->priceText(), money("32,90"));
    tap(QStringLiteral("productCard0"));
    tap(QStringLiteral("productCard0"));
    tap(QStringLiteral("serviceCard0")); // "Corte de cabelo" shares id 1 with the shampoo
    // Two shampoo taps merged into one row of quantity 2. The service, despite sharing id 1, is a
    // second row.
    ASSERT_EQ(cart().size(), 2);
    EXPECT_DOUBLE_EQ(cart().at(0).quantity, 2);
    EXPECT_EQ(cart().at(1).item_type, QStringLiteral("Service"));
    EXPECT_EQ(cart().at(1).item_id, 1);

    tap(QStringLiteral("placeholderCard")); // the fourth service's place
    EXPECT_EQ(cart().size(), 2);
    EXPECT_EQ(topName(), QStringLiteral("homePage"));

    // "Pomada Modeladora" has nothing in stock.
    EXPECT_EQ(find<sales::CardItem>(QStringLiteral("productCard3"))->stockText(),
              QStringLiteral("Indisponível"));
    tap(QStringLiteral("productCard3"));
    ASSERT_EQ(topName(), QStringLiteral("redCrossNotice"));
    EXPECT_EQ(noticeText(), QStringLiteral("Quantidade insuficiente no estoque!"));
    closeTop();
    EXPECT_EQ(cart().size(), 2);

    // "Óleo de Argan" has 6: plus stops there; minus at 1 removes without asking.
    tap(QStringLiteral("productCard4"));
    // Eight plus clicks on a row that starts at 1, with 6 in stock, end at 6.
    for (int i = 0; i < 8; ++i)
        click(QStringLiteral("cartRow2Plus"));
    EXPECT_EQ(text(QStringLiteral("cartRow2Quantity")), QStringLiteral("6.0"));
    // Five minus clicks take 6 down to 1. One more removes the row with no dialog, leaving two
    // rows.
    for (int i = 0; i < 5; ++i)
        click(QStringLiteral("cartRow2Minus"));
    EXPECT_EQ(text(QStringLiteral("cartRow2Quantity")), QStringLiteral("1.0"));
    click(QStringLiteral("cartRow2Minus"));
    EXPECT_EQ(cart().size(), 2);
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
    EXPECT_FALSE(shows(QStringLiteral("cartRow2")));
}

// At 800×800 each search tile sits in its card row, the main areas lie inside the window with
// nothing to scroll sideways, and the panel starts below the cart, level with the pay button. The
// three people's names show without being cut.
TEST_F(SalesPageTest, TheWindowsOpeningSizeShowsTheWholePageWithThePanelUnderTheCart) {
    window.resize(800, 800);
    openCashier();
    openPage();
    tap(QStringLiteral("serviceCard0"));
    settle();
    testsupport::saveScreenshot(&window, QStringLiteral("sales_page_narrow"));
    for (const char* row : {"service", "product"}) {
        // Each search tile's y equals the y of the first card of its row.
        const int cardsTop = find<QWidget>(QStringLiteral("%1Card0").arg(QString::fromUtf8(row)))->y();
        EXPECT_EQ(find<QWidget>(QStringLiteral("%1SearchTile").arg(QString::fromUtf8(row)))->y(), cardsTop)
            << row;
    }
    // Nothing needs scrolling sideways, and the bar of panel and payment sits under the cart.
    const auto rectOf = [&](const char* name) {
        return rectInWindow(*find<QWidget>(QString::fromUtf8(name)));
    };
    for (const char* name : {"quickPickCards", "cartTable", "salesPanel", "payButton"})
        EXPECT_TRUE(window.rect().contains(rectOf(name))) << name;
    EXPECT_GE(rectOf("salesPanel").top(), rectOf("cartTable").bottom());
    EXPECT_EQ(rectOf("payButton").top(), rectOf("salesPanel").top());
    // The people's names are whole.
    for (const char* name : {"operatorName", "professionalName", "customerName"}) {
        auto* label = find<widgets::ElidedLabel>(QString::fromUtf8(name));
        // shownText equals text only when the label did not need to shorten the name.
        EXPECT_EQ(label->shownText(), label->text()) << name;
    }
}

// The "Nova Venda" drawer entry leaves the same page object showing, and its cart keeps the row.
TEST_F(SalesPageTest, NovaVendaKeepsTheCartOfThePageShowing) {
    openCashier();
    openPage();
    tap(QStringLiteral("serviceCard0"));
    SalesPage* shown = page();
    auto* home = qobject_cast<shell::HomePage*>(window.navigator().currentPage());
    home->openDrawer();
    click(QStringLiteral("drawerNovaVenda"));
    settle();
    EXPECT_EQ(page(), shown);
    EXPECT_EQ(cart().size(), 1);
}

// The remove button asks first, naming the item in bold. Cancel keeps both rows; OK removes row 0,
// so the product moves to row 0.
TEST_F(SalesPageTest, TheBinAsksBeforeRemoving) {
    openCashier();
    openPage();
    tap(QStringLiteral("serviceCard1"));
    tap(QStringLiteral("productCard1"));
    click(QStringLiteral("cartRow0Remove"));
    ASSERT_EQ(topName(), QStringLiteral("removeItemDialog"));
    EXPECT_EQ(text(QStringLiteral("removeItemQuestion")),
              QStringLiteral("Deseja remover <b>Barba</b> da lista de compras?"));
    testsupport::saveScreenshot(&window, QStringLiteral("remove_item_question"));
    click(QStringLiteral("removeItemCancel"));
    EXPECT_EQ(cart().size(), 2);
    click(QStringLiteral("cartRow0Remove"));
    click(QStringLiteral("removeItemOk"));
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
    ASSERT_EQ(cart().size(), 1);
    EXPECT_EQ(text(QStringLiteral("cartRow0Name")), QStringLiteral("Condicionador 300ml"));
}

// Only a service with a courtesy id gets a courtesy button. The courtesy needs a reason, and a
// customer courtesy the customer cannot cover is refused. Taken on the house's own account, the
// row is renamed, shows the courtesy id as its code, and costs nothing.
TEST_F(SalesPageTest, CourtesyNeedsAReasonThatStaysInItsDialog) {
    openCashier();
    session.backend().withData([](standin::BackendData& data) { data.services[0]["courtesy_id"] = 9; });
    openPage();
    tap(QStringLiteral("serviceCard0"));
    tap(QStringLiteral("serviceCard1"));
    EXPECT_TRUE(shows(QStringLiteral("cartRow0Courtesy")));
    EXPECT_FALSE(shows(QStringLiteral("cartRow1Courtesy"))); // "Barba" has no courtesy item
    click(QStringLiteral("cartRow0Courtesy"));
    ASSERT_EQ(topName(), QStringLiteral("courtesyDialog"));
    // Without a reason, the message dialog opens over the courtesy dialog. Closing it returns to
    // the courtesy dialog with the row unchanged.
    click(QStringLiteral("ownAccountButton"));
    ASSERT_EQ(topName(), QStringLiteral("messageDialog"));
    EXPECT_EQ(text(QStringLiteral("messageTitle")), QStringLiteral("Atenção"));
    EXPECT_EQ(text(QStringLiteral("messageText")), QStringLiteral("Você deve inserir um motivo."));
    click(QStringLiteral("messageButton"));
    ASSERT_EQ(topName(), QStringLiteral("courtesyDialog"));
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("courtesyReason")), QStringLiteral("cliente fiel"));
    click(QStringLiteral("customerCourtesyButton"));
    EXPECT_EQ(text(QStringLiteral("messageText")),
              QStringLiteral("O cliente não tem o suficiente para a cortesia."));
    click(QStringLiteral("messageButton"));
    click(QStringLiteral("ownAccountButton"));
    EXPECT_EQ(topName(), QStringLiteral("homePage"));

    EXPECT_EQ(text(QStringLiteral("cartRow0Name")), QStringLiteral("Corte de cabelo(cortesia)"));
    EXPECT_EQ(text(QStringLiteral("cartRow0Code")), QStringLiteral("9"));
    for (const char* cell : {"cartRow0Price", "cartRow0Discount", "cartRow0Subtotal"})
        EXPECT_EQ(text(QString::fromUtf8(cell)), money("0,00")) << cell;
    // The reason typed for the courtesy is not kept as the row's discount reason.
    EXPECT_EQ(cart().at(0).discount_reason, QString());
    EXPECT_FALSE(shows(QStringLiteral("cartRow0Courtesy")));
    EXPECT_FALSE(shows(QStringLiteral("cartRow0DiscountButton")));
    // Row 0 now costs 0,00, so the total is the second service alone.
    EXPECT_EQ(text(QStringLiteral("totalValue")), money("35,00"));
}

// Two haircuts (100,00), a shampoo (32,90) and a free courtesy service give a subtotal of 132,90.
// A discount of 15,00 on the first row makes the total 117,90. Lowering a quantity caps a larger
// discount at the row's value, and raising it back restores the discount given.
TEST_F(SalesPageTest, TotalsShowDiscountsAndCourtesiesAndALowerQuantityKeepsTheDiscountGiven) {
    openCashier();
    session.backend().withData([](standin::BackendData& data) { data.services[2]["courtesy_id"] = 11; });
    openPage();
    tap(QStringLiteral("serviceCard0")); // 50,00
    tap(QStringLiteral("serviceCard0"));
    tap(QStringLiteral("productCard0")); // 32,90
    tap(QStringLiteral("serviceCard2")); // 30,00, then free

    // Before any discount, the most that can be given is the row's whole subtotal, 2 × 50,00 =
    // 100.
    SalesPage::RowDiscount discount = page()->rowDiscount(0);
    EXPECT_DOUBLE_EQ(discount.maxDiscount, 100);
    discount.onValue(15);
    discount.onDone(0);
    discount.onReason(QStringLiteral("fidelidade"));
    EXPECT_EQ(page()->rowDiscount(0).discountReason, QStringLiteral("fidelidade"));
    // After 15 has been given, the cap is 100 − 15 = 85.
    EXPECT_DOUBLE_EQ(page()->rowDiscount(0).maxDiscount, 85); // a second discount is capped by the first
    click(QStringLiteral("cartRow2Courtesy"));
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("courtesyReason")), QStringLiteral("aniversario"));
    click(QStringLiteral("ownAccountButton"));

    EXPECT_EQ(text(QStringLiteral("cartRow0Discount")), money("15,00"));
    EXPECT_EQ(text(QStringLiteral("cartRow0Subtotal")), money("85,00"));
    EXPECT_EQ(text(QStringLiteral("subtotalValue")), money("132,90"));
    EXPECT_EQ(text(QStringLiteral("discountValue")), money("15,00"));
    EXPECT_EQ(text(QStringLiteral("totalValue")), money("117,90"));
    testsupport::saveScreenshot(&window, QStringLiteral("sales_page_cart"));

    // 1 × 50,00 cannot carry a discount of 55,00: it takes 50,00 of it, and the second unit
    // brings the whole discount back.
    SalesPage::RowDiscount more = page()->rowDiscount(0);
    more.onValue(55);
    more.onDone(0);
    click(QStringLiteral("cartRow0Minus"));
    EXPECT_EQ(text(QStringLiteral("cartRow0Discount")), money("50,00"));
    EXPECT_EQ(text(QStringLiteral("cartRow0Subtotal")), money("0,00"));
    EXPECT_EQ(text(QStringLiteral("totalValue")), money("32,90"));
    click(QStringLiteral("cartRow0Plus"));
    EXPECT_EQ(text(QStringLiteral("cartRow0Discount")), money("55,00"));
    EXPECT_EQ(text(QStringLiteral("cartRow0Subtotal")), money("45,00"));
    // 45,00 + 32,90 + 0,00 gives 77,90.
    EXPECT_EQ(text(QStringLiteral("totalValue")), money("77,90"));
}

// One card layout: how many services and products the backend lists, whether their lists are still
// held, and the visible cards, placeholders and search tiles expected.
struct LayoutCase {
    const char* layout;
    int services;
    int products;
    bool listsHeld; // still on their way
    int serviceCards;
    int productCards;
    int placeholders;
    bool serviceTile;
    bool productTile;
};

TEST_F(SalesPageTest, QuickPickCardsFollowWhichListsAreFilled) {
    openCashier();
    openPage();
    // For example, "both" lists 3 services and 8 products and expects 3 service cards, 5 product
    // cards, 2 placeholders and both tiles. "loading" expects 10 placeholders and no cards.
    const LayoutCase cases[] = {
        {"loading", 4, 11, true, 0, 0, 10, false, false},
        {"both", 3, 8, false, 3, 5, 2, true, true},
        {"products", 0, 7, false, 0, 7, 0, false, true},
        {"services", 7, 0, false, 7, 0, 0, true, false},
        {"products_without_tile", 0, 6, false, 0, 6, 0, false, false},
    };
    // Copies of the backend's full lists, taken before the loop replaces them, to build each case
    // from.
    const Json allServices = session.backend().withData([](standin::BackendData& d) { return d.services; });
    const Json allProducts = session.backend().withData([](standin::BackendData& d) { return d.products; });
    for (const LayoutCase& each : cases) {
        session.backend().withData([&](standin::BackendData& data) {
            data.services = Json::array();
            for (int i = 0; i < each.services; ++i) {
                // Services cycle over the first four entries. Each gets id 100 + i, so no two
                // share an id; 7 services use entries 0, 1, 2, 3, 0, 1, 2.
                Json service = allServices[static_cast<std::size_t>(i % 4)];
                service["id"] = 100 + i;
                data.services.push_back(service);
            }
            data.products = Json::array();
            // Products are the first N entries unchanged. The largest case asks for 11, so the
            // data must hold at least 11 products.
            for (int i = 0; i < each.products; ++i)
                data.products.push_back(allProducts[static_cast<std::size_t>(i)]);
        });
        // Held before the page is built, so the lists stay on their way and openPage only waits
        // for them to be requested.
        if (each.listsHeld)
            session.backend().hold(kFirstProductsPage);
        openPage(!each.listsHeld);
        const auto count = [&](const char* prefix) {
            int found = 0;
            // Counts visible widgets whose name starts with the prefix. The bool adds 0 or 1.
            for (QWidget* widget : page()->findChildren<QWidget*>())
                found += widget->objectName().startsWith(QString::fromUtf8(prefix)) && widget->isVisible();
            return found;
        };
        // Nothing is squeezed: every card ends inside the area.
        auto* area = find<QWidget>(QStringLiteral("quickPickCards"));
        // Matches any widget whose name contains "Card" or "Tile", placeholders included. Each
        // card's bottom edge, mapped into the area, must not pass the area's height.
        for (auto* card : area->findChildren<QWidget*>(QRegularExpression(QStringLiteral("Card|Tile"))))
            EXPECT_LE(card->mapTo(area, QPoint(0, card->height())).y(), area->height()) << each.layout;
        EXPECT_EQ(count("serviceCard"), each.serviceCards) << each.layout;
        EXPECT_EQ(count("productCard"), each.productCards) << each.layout;
        EXPECT_EQ(count("placeholderCard"), each.placeholders) << each.layout;
        EXPECT_EQ(count("serviceSearchTile"), each.serviceTile) << each.layout;
        EXPECT_EQ(count("productSearchTile"), each.productTile) << each.layout;
        // The services heading shows when there are services, while the lists load, or when there
        // are no products. The products heading shows only for products that have loaded.
        EXPECT_EQ(count("servicesHeading"), each.services > 0 || each.listsHeld || each.products == 0)
            << each.layout;
        EXPECT_EQ(count("productsHeading"), each.products > 0 && !each.listsHeld) << each.layout;
        if (std::string(each.layout) != "products_without_tile")
            testsupport::saveScreenshot(&window,
                                        QStringLiteral("sales_page_cards_") + QString::fromUtf8(each.layout));
        // Called every pass, even when nothing was held, so no hold carries into the next case.
        session.backend().release(kFirstProductsPage);
    }
}

// The page's cashier check is held and given a 404. The page is replaced before the answer comes,
// and once released, the answer neither opens the opening dialog nor writes a cashier id to
// storage.
TEST_F(SalesPageTest, AnAnswerArrivingAfterThePageIsGoneChangesNothing) {
    // The open-cashier check is answered once the page is gone.
    const std::string checkPath = "/private/v1/cashiers/check_cashier";
    session.backend().overrideRoute("GET", checkPath,
                                    {404, "application/json", R"({"messages":"Nenhum caixa aberto"})"});
    // The hold is set before the home page is built, so the page's first check stays unanswered.
    session.backend().hold(checkPath);
    window.navigator().replaceAllWithHome(0);
    ASSERT_NE(page(), nullptr);
    auto* home = qobject_cast<shell::HomePage*>(window.navigator().currentPage());
    home->openDrawer();
    // Choosing "Vendas" from the drawer replaces the sales page, so page() then finds none.
    click(QStringLiteral("drawerVendas"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return page() == nullptr; }));
    // A row is added while no sales page is shown, before the held answer comes.
    SalesPage::addRow(QStringLiteral("nada"), 1, 1, 1, QStringLiteral("Product"), 0, 1, false);
    // Releasing before the request was made would not hold back this page's answer, so the test
    // waits until the check was sent.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !session.requestsTo(checkPath).empty(); }));
    session.backend().release(checkPath);
    settle();
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
    // No value at all is stored, not even -1, so the late 404 was not acted on.
    EXPECT_FALSE(StorageService::storage().read(StorageService::kCashierId).integer().has_value());
}

} // namespace
