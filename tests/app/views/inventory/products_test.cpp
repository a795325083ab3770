/*
 * Drives the inventory products screen against a scripted backend that serves three products whose
 * amounts, stock and photos are missing, malformed or valid. The tests check how the table formats
 * them, how search filters them, how pictures load and how the adjustment dialog behaves. Each
 * test first calls openPage, which replaces the navigator stack with home body 7 and waits for the
 * page to report that it has loaded. Helpers then find widgets by object name. The adjustment
 * tests advance the fixture's scheduler by exact milliseconds to pin when the dialog closes and
 * when the list is fetched again, and count backend requests to prove what was or was not sent.
 */
#include "app/navigator.h"
#include "app/views/inventory/product_picture.h"
#include "app/views/inventory/products.h"
#include "app/widgets/network_image.h"
#include "app/widgets/paginated_table.h"
#include "support/no_request_under_way.h"
#include "support/screen_fixture.h"
#include "support/screenshot.h"
#include "support/test_pictures.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>

namespace {

using namespace std::chrono_literals;
using testsupport::waitUntil;
using testsupport::waitUntilNoRequestUnderWay;

// The product list endpoint. listRequests counts GETs on it, so a count of 1 means only the first
// load took place.
const std::string kListPath = "/private/v1/products/list";

// Builds a 120 by 80 PNG in the given color with a white 60 by 40 rectangle spanning x 30 to 90
// and y 20 to 60, so the picture is not one flat color.
std::string png(QColor color) {
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(color);
    QPainter painter(&image);
    // The painter is ended before encoding so that all painting is finished on the image.
    painter.fillRect(QRect(30, 20, 60, 40), Qt::white);
    painter.end();
    return testsupport::pngBytes(image);
}

class ProductsTest : public testsupport::ScreenFixture {
protected:
    // Overrides two image routes, one serving a PNG and one answering 404, and seeds three
    // products. Product 7 has numeric strings and no photo. Product 8 has null amount and stock
    // and a photo URL that fails. Product 9 has a non-numeric amount, a stock given as a number
    // rather than a string, and a working photo.
    ProductsTest() {
        // Photo URLs are absolute and built from the backend's base URL, so the app fetches them
        // from the same backend whose requests the tests count.
        const std::string images = session.backend().baseUrl() + "/images/";
        session.backend().overrideRoute("GET", "/images/pao-de-queijo.png",
                                        {200, "image/png", png(QColor(0xC8, 0x8A, 0x3A))});
        session.backend().overrideRoute("GET", "/images/cafe-sumiu.png",
                                        {404, "text/plain", "não encontrado"});
        session.backend().withData([&](standin::BackendData& data) {
            data.products = Json::array({
                {{"id", 7},
                 {"name", "CAFE COM LEITE"},
                 {"amount", "8.50"},
                 {"available", "12.000"},
                 {"photos", nullptr}},
                {{"id", 8},
                 {"name", "Café"},
                 {"amount", nullptr},
                 {"available", nullptr},
                 {"photos", images + "cafe-sumiu.png"}},
                {{"id", 9},
                 {"name", "Pão de Queijo"},
                 {"amount", "abc"},
                 {"available", 3.5},
                 {"photos", images + "pao-de-queijo.png"}},
            });
        });
    }

    void openPage() {
        // Body 7 hosts the products page, and the same number opens the product stock in the list
        // failure tests.
        window.navigator().replaceAllWithHome(7);
        ASSERT_TRUE(page());
        // This is checked right after navigation and before any waiting, so the table must enter
        // its loading state as soon as the page is built.
        EXPECT_TRUE(table()->isLoading());
        ASSERT_TRUE(waitUntil([&] { return page()->state().loaded; }));
    }
    inventory::Products* page() const { return find<inventory::Products>(QStringLiteral("Products")); }
    widgets::PaginatedTable* table() const {
        return find<widgets::PaginatedTable>(QStringLiteral("productsTable"));
    }
    QLineEdit* search() const { return find<QLineEdit>(QStringLiteral("productsSearch")); }
    // Reads column 0 of each shown row, which gives the names left after any search filter.
    QStringList shownNames() const {
        QStringList names;
        for (int row = 0; row < table()->shownRowCount(); ++row)
            names << table()->cellText(row, 0);
        return names;
    }
    std::size_t listRequests() const { return requests("GET", kListPath).size(); }
    void type(const QString& name, const QString& text) {
        auto* field = find<QLineEdit>(name);
        ASSERT_NE(field, nullptr) << name.toStdString();
        QTest::keyClicks(field, text);
    }
    // Product 7's adjust button must put a fitDialog on top of the navigator. The adjustment tests
    // all work on this first product.
    void openAdjustment() {
        click(QStringLiteral("adjustProduct7"));
        ASSERT_EQ(topName(), QStringLiteral("fitDialog"));
    }
};

TEST_F(ProductsTest, ListsTheStockAndFindsByNameIgnoringCaseButNotAccents) {
    openPage();
    EXPECT_EQ(shownNames(), (QStringList{QStringLiteral("CAFE COM LEITE"), QStringLiteral("Café"),
                                         QStringLiteral("Pão de Queijo")}));
    // Expected cells for columns 1 to 3. Stock is shown with one decimal, or "-" when null. The
    // middle column shows "-" for every seeded product. The amount is in Brazilian currency with a
    // no-break space. Both null and "abc" become R$ 0,00, the string "12.000" becomes 12.0, and
    // the number 3.5 stays 3.5.
    const QStringList rows[] = {
        {QStringLiteral("12.0"), QStringLiteral("-"), QStringLiteral("R$\u00A08,50")},
        {QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("R$\u00A00,00")},
        {QStringLiteral("3.5"), QStringLiteral("-"), QStringLiteral("R$\u00A00,00")},
    };
    for (int row = 0; row < 3; ++row)
        for (int column = 1; column <= 3; ++column)
            EXPECT_EQ(table()->cellText(row, column), rows[row][column - 1]) << row << "," << column;

    auto* bread = find<inventory::ProductPicture>(QStringLiteral("productPhoto9"));
    // Product 9's picture leaving the default image shows that its PNG was loaded.
    ASSERT_TRUE(waitUntil([&] { return !bread->showsDefault(); }));
    auto* gone = find<inventory::ProductPicture>(QStringLiteral("productPhoto8"));
    // Product 8's photo is asked for exactly once. After the 404, with no request pending, it
    // keeps the default picture.
    EXPECT_TRUE(waitUntil([&] { return requests("GET", "/images/cafe-sumiu.png").size() == 1; }));
    ASSERT_TRUE(waitUntilNoRequestUnderWay());
    EXPECT_TRUE(gone->showsDefault());
    // Product 7 has no photo at all, so it shows the default without any request.
    EXPECT_TRUE(find<inventory::ProductPicture>(QStringLiteral("productPhoto7"))->showsDefault());
    testsupport::saveScreenshot(&window, QStringLiteral("products_page"));

    // The cases run in order on the same field. Lowercase "cafe" matches "CAFE COM LEITE" but not
    // "Café", and "CAFÉ" matches only "Café", so case is ignored but accents are not. "de q"
    // matches in the middle of a name. An unmatched term empties the table, and empty text brings
    // back all three.
    const struct {
        const char* text;
        QStringList names;
    } searches[] = {
        {"cafe", {QStringLiteral("CAFE COM LEITE")}},
        {"CAFÉ", {QStringLiteral("Café")}},
        {"de q", {QStringLiteral("Pão de Queijo")}},
        {"chá", {}},
        {"", {QStringLiteral("CAFE COM LEITE"), QStringLiteral("Café"), QStringLiteral("Pão de Queijo")}},
    };
    for (const auto& c : searches) {
        search()->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(shownNames(), c.names) << c.text;
    }
    // Filtering works on the rows already loaded, so no search adds a list request.
    EXPECT_EQ(listRequests(), 1U);
}

TEST_F(ProductsTest, OnlyAProductWithAPictureOpensItEnlarged) {
    openPage();
    // Clicks the centre of the named picture widget.
    const auto tap = [&](const QString& name) {
        auto* picture = find<inventory::ProductPicture>(name);
        QTest::mouseClick(picture, Qt::LeftButton, {}, picture->rect().center());
    };
    tap(QStringLiteral("productPhoto7"));
    // Product 7 has no photo, so tapping it leaves the home page on top.
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
    // Product 9 is tapped only after its picture has loaded.
    ASSERT_TRUE(waitUntil(
        [&] { return !find<inventory::ProductPicture>(QStringLiteral("productPhoto9"))->showsDefault(); }));
    tap(QStringLiteral("productPhoto9"));
    ASSERT_EQ(topName(), QStringLiteral("productImageDialog"));
    auto* enlarged = window.navigator().topWidget();
    // The enlarged view is 80 percent of the navigator's width in integer arithmetic. For example,
    // a width of 1000 gives 800.
    EXPECT_EQ(enlarged->width(), window.navigator().width() * 8 / 10);
    // The picture comes from the session's image cache: the table's copy was fetched once.
    auto* image = find<widgets::NetworkImage>(QStringLiteral("productImage"));
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->showsFallback());
    EXPECT_EQ(requests("GET", "/images/pao-de-queijo.png").size(), 1U);
    testsupport::saveScreenshot(&window, QStringLiteral("product_image_dialog"));
}

TEST_F(ProductsTest, AnExitPostsTheTrimmedReasonClosesAfterOneSecondAndTheListComesThreeSecondsLater) {
    openPage();
    // The search text is set before adjusting so that the refresh below can be shown to keep it.
    type(QStringLiteral("productsSearch"), QStringLiteral("cafe"));
    openAdjustment();
    EXPECT_TRUE(waitUntil([&] { return find<QLineEdit>(QStringLiteral("fitQuantity"))->hasFocus(); }));
    // Typing "a5x" leaves only "5", because the quantity field drops characters that are not
    // digits.
    type(QStringLiteral("fitQuantity"), QStringLiteral("a5x"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("fitQuantity"))->text(), QStringLiteral("5"));
    // After this click the posted body carries operator "false". In the next test, where exit is
    // not chosen, it carries "true".
    click(QStringLiteral("fitExit"));
    type(QStringLiteral("fitReason"), QStringLiteral("  quebra  "));
    testsupport::saveScreenshot(&window, QStringLiteral("fit_dialog"));
    click(QStringLiteral("fitSave"));
    ASSERT_TRUE(waitUntil([&] { return requests("POST", "/private/v1/adjusts/7").size() == 1; }));
    // The reason arrives trimmed, the quantity is sent as a JSON number, the id comes from product
    // 7, and status is DONE.
    EXPECT_EQ(requests("POST", "/private/v1/adjusts/7").front().body,
              R"({"id":7,"reason":"quebra","operator":"false","quantity":5,"status":"DONE"})");
    ASSERT_TRUE(waitUntil([&] { return find<QWidget>(QStringLiteral("successDialog")) != nullptr; }));

    // The dialog is still open 999 ms after the success and gone at exactly 1000 ms.
    scheduler.advance(999ms);
    EXPECT_TRUE(find<QWidget>(QStringLiteral("fitDialog")));
    scheduler.advance(1ms);
    EXPECT_FALSE(find<QWidget>(QStringLiteral("fitDialog")));
    // This brings the total to 3999 ms with no reload yet. One more millisecond, three seconds
    // after the close, triggers the second list request.
    scheduler.advance(2999ms);
    ASSERT_TRUE(waitUntilNoRequestUnderWay());
    EXPECT_EQ(listRequests(), 1U);
    scheduler.advance(1ms);
    // The reloaded table shows all three products even though the search field still holds "cafe".
    ASSERT_TRUE(waitUntil([&] { return listRequests() == 2 && shownNames().size() == 3; }));
    // Product 7's stock is now 7.0, which is 12 less the 5 taken out.
    EXPECT_EQ(table()->cellText(0, 1), QStringLiteral("7.0"));
    EXPECT_EQ(search()->text(), QStringLiteral("cafe"));
}

TEST_F(ProductsTest, EmptyFieldsAreNamedAFractionStopsTheSaveSilentlyAndARefusedAdjustmentStillCloses) {
    openPage();
    openAdjustment();
    // Saving with both fields empty puts a message under each field.
    click(QStringLiteral("fitSave"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("fitQuantityError"))->text(),
              QStringLiteral("Digite a quantidade."));
    EXPECT_EQ(find<QLabel>(QStringLiteral("fitReasonError"))->text(),
              QStringLiteral("Digite o motivo / razão."));
    testsupport::saveScreenshot(&window, QStringLiteral("fit_dialog_refused"));

    // With "1,5" as the quantity the save does nothing visible. The dialog stays, both error
    // labels are cleared, and nothing is posted even after 5 s.
    type(QStringLiteral("fitQuantity"), QStringLiteral("1,5"));
    type(QStringLiteral("fitReason"), QStringLiteral("contagem"));
    click(QStringLiteral("fitSave"));
    scheduler.advance(5s);
    ASSERT_TRUE(waitUntilNoRequestUnderWay());
    EXPECT_EQ(topName(), QStringLiteral("fitDialog"));
    EXPECT_TRUE(find<QLabel>(QStringLiteral("fitQuantityError"))->text().isEmpty());
    EXPECT_TRUE(find<QLabel>(QStringLiteral("fitReasonError"))->text().isEmpty());
    EXPECT_TRUE(requests("POST", "/private/v1/adjusts/").empty());

    // The stand-in refuses a quantity of 0: the failure shows, and the dialog goes all the same.
    find<QLineEdit>(QStringLiteral("fitQuantity"))->setText(QStringLiteral("0"));
    click(QStringLiteral("fitSave"));
    ASSERT_TRUE(waitUntil([&] { return !messageText().isEmpty(); }));
    // The backend's refusal is shown as a message.
    EXPECT_EQ(messageText(), QStringLiteral("Erro/Não foi possivel realizar! Tente novamente!"));
    // Operator is "true" because exit was not chosen, and the quantity is the 0 that was set.
    EXPECT_EQ(requests("POST", "/private/v1/adjusts/7").front().body,
              R"({"id":7,"reason":"contagem","operator":"true","quantity":0,"status":"DONE"})");
    // The timing matches a success. The dialog closes at 1 s and leaves the message dialog on top,
    // and the list reloads 3 s later.
    scheduler.advance(1s);
    EXPECT_FALSE(find<QWidget>(QStringLiteral("fitDialog")));
    EXPECT_EQ(topName(), QStringLiteral("messageDialog"));
    scheduler.advance(3s);
    ASSERT_TRUE(waitUntil([&] { return listRequests() == 2; }));
}

// Cancel returns to the home page at once. After 5 s there is still no POST and no reload.
TEST_F(ProductsTest, CancellingAnAdjustmentSendsNothingAndAsksForNothing) {
    openPage();
    openAdjustment();
    type(QStringLiteral("fitQuantity"), QStringLiteral("3"));
    click(QStringLiteral("fitCancel"));
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
    scheduler.advance(5s);
    ASSERT_TRUE(waitUntilNoRequestUnderWay());
    EXPECT_TRUE(requests("POST", "/private/v1/adjusts/").empty());
    EXPECT_EQ(listRequests(), 1U);
}

} // namespace
