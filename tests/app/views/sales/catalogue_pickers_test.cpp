#include "app/views/sales/modal_products.h"
#include "app/views/sales/modal_services.h"
#include "app/widgets/field_dialog.h"
#include "picker_fixture.h"
#include "support/print_qstring.h"
#include "support/screenshot.h"

#include <QPushButton>

namespace {

using namespace std::chrono_literals;

// Prices show a no-break space between the currency sign and the digits.
const QString kNbsp = QString(QChar(0x00A0));
const QString kPrompt = QStringLiteral("Digite o nome de um produto para pesquisar.");
const QString kNothingFound = QStringLiteral("Nenhum resultado encontrado");

// Builds a catalogue entry shaped as the backend returns it. Price and stock are Json, so a test
// can pass strings, numbers or text that is not a number.
Json product(long long id, const std::string& name, Json price, Json available, bool byWeight = false) {
    return Json{{"id", id},        {"available", std::move(available)},   {"name", name},
                {"amount", price}, {"capture_weight_on_scale", byWeight}, {"bar_code", ""}};
}

class CataloguePickersTest : public testsupport::PickerFixture {
protected:
    void addProducts(std::initializer_list<Json> products) {
        session.backend().withData([&](standin::BackendData& data) {
            for (const Json& each : products)
                data.products.push_back(each);
        });
    }
    // Returns null when the navigator's top widget is not a product picker, so it should be read
    // only while one is open.
    const sales::ModalProducts* productPicker() const {
        return qobject_cast<sales::ModalProducts*>(window.navigator().topWidget());
    }
    const sales::ModalServices* servicePicker() const {
        return qobject_cast<sales::ModalServices*>(window.navigator().topWidget());
    }
    // Every product search shares this target prefix, so this counts searches whatever their text.
    std::size_t productSearches() const { return requestCount("/private/v1/products/list?search="); }
    // Reads the text of a row part by its built name, for example kind "product", index 1 and part
    // "Title" read "productRow1Title".
    QString row(const char* part, int index = 0, const char* kind = "product") const {
        return textInTop(
            QStringLiteral("%1Row%2%3").arg(QLatin1String(kind)).arg(index).arg(QLatin1String(part)));
    }
    bool addEnabled(int index, const char* kind = "product") const {
        auto* add = inTop<QPushButton>(QStringLiteral("%1Row%2Add").arg(QLatin1String(kind)).arg(index));
        return add && add->isEnabled();
    }
    void rowAction(const char* part, int index = 0, const char* kind = "product") {
        tapInTop(QStringLiteral("%1Row%2%3").arg(QLatin1String(kind)).arg(index).arg(QLatin1String(part)));
    }
    void openProducts() {
        tapOnPage(QStringLiteral("productSearchTile"));
        ASSERT_EQ(topName(), QStringLiteral("modalProducts"));
    }
    // Types after what the field already holds, then waits until the filtered list has exactly the
    // given number of rows.
    void searchProducts(const char* text, int rows) {
        typeInTop(QStringLiteral("productSearchField"), QString::fromUtf8(text));
        ASSERT_TRUE(
            testsupport::waitUntil([&] { return productPicker()->state().filteredProducts.size() == rows; }));
    }
};

TEST_F(CataloguePickersTest, ProductsAreSearchedFromThreeCharactersAndOnlyTheLatestAnswerShows) {
    addProducts(
        {product(501, "Cafeteira Italiana", "89.90", 4), product(502, "Café Torrado 500g", "21.50", 9)});
    openProducts();
    // The search field takes focus as the picker opens.
    EXPECT_TRUE(inTop<QLineEdit>(QStringLiteral("productSearchField"))->hasFocus());
    EXPECT_EQ(textInTop(QStringLiteral("productMessage")), kPrompt);

    typeInTop(QStringLiteral("productSearchField"), QStringLiteral("ca"));
    // Two characters send no search and show the nothing-found message.
    EXPECT_EQ(textInTop(QStringLiteral("productMessage")), kNothingFound);
    // The answer to "caf" is held back so that a later search can overtake it.
    hold("/private/v1/products/list?search=caf");
    typeInTop(QStringLiteral("productSearchField"), QStringLiteral("f"));
    // The count reaching one shows that the third character sent the first search.
    ASSERT_TRUE(testsupport::waitUntil([&] { return productSearches() == 1; }));
    EXPECT_EQ(session.requestsTo("/private/v1/products/list?search=").front().target,
              "/private/v1/products/list?search=caf");

    // "cafe" is answered first; the answer for "caf", released after it, is dropped.
    searchProducts("e", 1);
    // Releasing the stale "caf" answer must not replace the one row found for "cafe".
    release("/private/v1/products/list?search=caf");
    settle();
    EXPECT_EQ(productSearches(), 2U);
    ASSERT_EQ(productPicker()->state().filteredProducts.size(), 1);
    EXPECT_EQ(productPicker()->state().filteredProducts[0].name, QStringLiteral("Cafeteira Italiana"));

    // The first second shows the placeholder, whatever has arrived.
    EXPECT_TRUE(showsInTop(QStringLiteral("pickerPlaceholder")));
    // After one second the rows replace the placeholder, and only one row exists.
    advance(1s);
    EXPECT_EQ(row("Title"), QStringLiteral("Cafeteira Italiana"));
    EXPECT_FALSE(showsInTop(QStringLiteral("productRow1Name")));

    // Back to "caf" searches again; fewer than three characters keep what was found; an empty
    // field shows the prompt again.
    QTest::keyClick(inTop<QLineEdit>(QStringLiteral("productSearchField")), Qt::Key_Backspace);
    // Backspace back to "caf" sends a third search, and both products return.
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return productPicker()->state().filteredProducts.size() == 2; }));
    // At "ca" no search is sent and the two rows stay, with the second product at index 1.
    QTest::keyClick(inTop<QLineEdit>(QStringLiteral("productSearchField")), Qt::Key_Backspace);
    settle();
    EXPECT_EQ(row("Title", 1), QStringLiteral("Café Torrado 500g"));
    inTop<QLineEdit>(QStringLiteral("productSearchField"))->clear();
    EXPECT_EQ(textInTop(QStringLiteral("productMessage")), kPrompt);
    // Clearing the field sends nothing more, so the count stays at three.
    EXPECT_EQ(productSearches(), 3U);
}

TEST_F(CataloguePickersTest, RowsShowCutNamesStepWithinTheStockAndTheCartGetsTheWholeName) {
    const std::string longName = "Kit Tratamento Capilar Reconstrucao Profunda com Oleo Argan!";
    // The name is 60 characters long, past the 50 a row title shows before "...".
    ASSERT_EQ(longName.size(), 60U);
    // This gives a stock written as the string "2.5", a zero stock, and a price that is not a
    // number.
    addProducts({product(601, longName, "1234.5", "2.5"), product(602, "Kit Pente Fino", "15.00", 0),
                 product(603, "Kit Sem Preco", "a consultar", 5)});
    openProducts();
    searchProducts("kit", 3);
    advance(1s);
    EXPECT_EQ(row("Title"), QString::fromStdString(longName.substr(0, 50)) + QStringLiteral("..."));
    EXPECT_EQ(row("Code"), QStringLiteral("COD: 601"));
    // The price uses a dot for thousands and a comma for decimals.
    EXPECT_EQ(row("Price"), QStringLiteral("R$") + kNbsp + QStringLiteral("1.234,50"));
    EXPECT_EQ(row("Stock"), QStringLiteral("Qtd. 2.5"));
    // The unreadable price shows as zero.
    EXPECT_EQ(row("Price", 2), QStringLiteral("R$") + kNbsp + QStringLiteral("0,00"));
    // A stock of 2.5 steps 1 → 2 → 3 (2 is below 2.5) and no further.
    QStringList steps{row("Quantity")};
    for (int i = 0; i < 3; ++i) {
        rowAction("Plus");
        steps << row("Quantity");
    }
    EXPECT_EQ(steps, (QStringList{QStringLiteral("1.0"), QStringLiteral("2.0"), QStringLiteral("3.0"),
                                  QStringLiteral("3.0")}));
    // Out of stock: 0, plus does nothing, neither the button nor the name adds.
    EXPECT_EQ(row("Quantity", 1), QStringLiteral("0.0"));
    // A product with no stock cannot be added by its button or by its name.
    EXPECT_FALSE(addEnabled(1));
    rowAction("Plus", 1);
    rowAction("Name", 1);
    EXPECT_EQ(row("Quantity", 1), QStringLiteral("0.0"));
    // A price that cannot be read adds nothing and the picker stays.
    rowAction("Add", 2);
    EXPECT_EQ(topName(), QStringLiteral("modalProducts"));
    EXPECT_TRUE(cart().empty());
    testsupport::saveScreenshot(&window, QStringLiteral("product_picker"));

    // Adding closes the picker and puts the whole name, the three units chosen and the stock into
    // the cart row.
    rowAction("Add");
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
    ASSERT_EQ(cart().size(), 1);
    EXPECT_EQ(cart().at(0).name, QString::fromStdString(longName));
    EXPECT_DOUBLE_EQ(cart().at(0).quantity, 3);
    EXPECT_DOUBLE_EQ(cart().at(0).amount, 1234.5);
    EXPECT_EQ(cart().at(0).item_id, 601);
    EXPECT_EQ(cart().at(0).item_type, QStringLiteral("Product"));
    EXPECT_DOUBLE_EQ(cart().at(0).available, 2.5);

    // A new picker starts afresh, and a product that comes back in a later search of the same
    // picker keeps the quantity it was given.
    openProducts();
    EXPECT_EQ(textInTop(QStringLiteral("productMessage")), kPrompt);
    searchProducts("kit", 3);
    advance(1s);
    // Row 0, the long-named product, drops to 0.0.
    rowAction("Minus");
    // " t" makes the text "kit t", which leaves only the long-named product.
    searchProducts(" t", 1);
    EXPECT_EQ(row("Quantity"), QStringLiteral("0.0"));
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(inTop<QLineEdit>(QStringLiteral("productSearchField")), Qt::Key_Backspace);
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return productPicker()->state().filteredProducts.size() == 3; }));
    // Back at "kit", that product keeps the 0.0 it was given while the last row still shows 1.0.
    EXPECT_EQ(row("Quantity"), QStringLiteral("0.0"));
    EXPECT_EQ(row("Quantity", 2), QStringLiteral("1.0"));
}

TEST_F(CataloguePickersTest, AProductSoldByWeightIsAddedOnlyThroughTheWeightDialog) {
    openProducts();
    searchProducts("queijo", 1);
    advance(1s);
    EXPECT_EQ(row("Quantity"), QStringLiteral("1.0"));
    // A weighed row has no plus or minus; its quantity comes only from the weight dialog.
    EXPECT_FALSE(showsInTop(QStringLiteral("productRow0Plus")));
    EXPECT_FALSE(showsInTop(QStringLiteral("productRow0Minus")));

    // Cancelling the weight closes the picker too, and nothing is added.
    rowAction("Add");
    ASSERT_EQ(topName(), QStringLiteral("kGModal"));
    tapInTop(QStringLiteral("closeButton"));
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
    EXPECT_TRUE(cart().empty());

    // The name goes through the weight dialog as well.
    openProducts();
    searchProducts("queijo", 1);
    advance(1s);
    rowAction("Name");
    ASSERT_EQ(topName(), QStringLiteral("kGModal"));
    auto* weight = inTop<QLineEdit>(QStringLiteral("weightField"));
    // The weight starts at one, written with a decimal comma.
    EXPECT_EQ(weight->text(), QStringLiteral("1,0"));
    weight->selectAll();
    QTest::keyClicks(weight, QStringLiteral("0750"));
    tapInTop(QStringLiteral("confirmButton"));
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
    ASSERT_EQ(cart().size(), 1);
    EXPECT_EQ(cart().at(0).name, QStringLiteral("Queijo Minas Frescal"));
    // The confirmed weight becomes the row's quantity.
    EXPECT_DOUBLE_EQ(cart().at(0).quantity, 0.75);
    EXPECT_TRUE(cart().at(0).soldByWeight());
}

TEST_F(CataloguePickersTest, ServicesAreFilteredLocallyByPartOfTheNameInAnyCaseOrByTheId) {
    session.backend().withData([](standin::BackendData& data) {
        data.services.push_back(
            {{"id", 27}, {"name", "Hidratacao"}, {"amount", "80.00"}, {"courtesy_id", 3}});
    });
    tapOnPage(QStringLiteral("serviceSearchTile"));
    ASSERT_EQ(topName(), QStringLiteral("modalServices"));
    EXPECT_TRUE(inTop<QLineEdit>(QStringLiteral("serviceSearchField"))->hasFocus());
    ASSERT_TRUE(testsupport::waitUntil([&] { return servicePicker()->state().allServices.size() == 5; }));
    // The placeholder stays for the first second even though the list has loaded.
    EXPECT_TRUE(showsInTop(QStringLiteral("pickerPlaceholder")));
    testsupport::saveScreenshot(&window, QStringLiteral("service_picker_loading"));
    advance(1s);

    // Each search text is paired with the names it must show, in order. Matching ignores case and
    // accepts any part of the name, while a number finds the service with that id.
    const std::pair<const char*, QStringList> searches[] = {
        {"RBA", {QStringLiteral("Barba")}},
        {"CORTE", {QStringLiteral("Corte de cabelo")}},
        {"27", {QStringLiteral("Hidratacao")}},
        {"4", {QStringLiteral("Escova")}},
        {"xyz", {}},
        {"",
         {QStringLiteral("Corte de cabelo"), QStringLiteral("Barba"), QStringLiteral("Manicure"),
          QStringLiteral("Escova"), QStringLiteral("Hidratacao")}},
    };
    for (const auto& [search, names] : searches) {
        auto* field = inTop<QLineEdit>(QStringLiteral("serviceSearchField"));
        field->clear();
        QTest::keyClicks(field, QString::fromUtf8(search));
        QStringList shown;
        // Rows are read up to the first index with no name widget, so the number of rows shown is
        // checked too.
        for (int i = 0; showsInTop(QStringLiteral("serviceRow%1Name").arg(i)); ++i)
            shown << row("Title", i, "service");
        EXPECT_EQ(shown, names) << search;
    }
    EXPECT_EQ(requestCount("/private/v1/services/list"), 2U); // the page's cards, then the picker
    testsupport::saveScreenshot(&window, QStringLiteral("service_picker"));
}

TEST_F(CataloguePickersTest, AServiceStepsWithoutLimitAndIsAddedWithItsCourtesy) {
    session.backend().withData([](standin::BackendData& data) {
        data.services.push_back(
            {{"id", 27}, {"name", "Hidratacao"}, {"amount", "80.00"}, {"courtesy_id", 3}});
        // This service's amount is null.
        data.services.push_back({{"id", 28}, {"name", "Avaliacao"}, {"amount", nullptr}});
    });
    tapOnPage(QStringLiteral("serviceSearchTile"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return servicePicker()->state().allServices.size() == 6; }));
    advance(1s);
    // "a" keeps both of these services among the rows, and their indices are found by title below.
    typeInTop(QStringLiteral("serviceSearchField"), QStringLiteral("a"));

    int hydration = -1;
    int unpriced = -1;
    for (int i = 0; showsInTop(QStringLiteral("serviceRow%1Name").arg(i)); ++i) {
        if (row("Title", i, "service") == QStringLiteral("Hidratacao"))
            hydration = i;
        if (row("Title", i, "service") == QStringLiteral("Avaliacao"))
            unpriced = i;
    }
    ASSERT_GE(hydration, 0);
    ASSERT_GE(unpriced, 0);
    // A missing price shows as zero, and adding that row leaves the picker open and the cart
    // empty.
    EXPECT_EQ(row("Price", unpriced, "service"), QStringLiteral("R$") + kNbsp + QStringLiteral("0,00"));
    rowAction("Add", unpriced, "service");
    EXPECT_EQ(topName(), QStringLiteral("modalServices"));
    EXPECT_TRUE(cart().empty());

    // A service starts at one, and minus takes it to zero, which disables adding by button and by
    // name.
    rowAction("Minus", hydration, "service");
    EXPECT_EQ(row("Quantity", hydration, "service"), QStringLiteral("0"));
    EXPECT_FALSE(addEnabled(hydration, "service"));
    rowAction("Name", hydration, "service");
    EXPECT_EQ(topName(), QStringLiteral("modalServices"));
    // Twelve presses from zero reach 12, since services have no stock bound.
    for (int i = 0; i < 12; ++i)
        rowAction("Plus", hydration, "service");
    EXPECT_EQ(row("Quantity", hydration, "service"), QStringLiteral("12"));
    // Tapping the name of a row with a quantity adds it and returns to the home page.
    rowAction("Name", hydration, "service");
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
    ASSERT_EQ(cart().size(), 1);
    EXPECT_EQ(cart().at(0).name, QStringLiteral("Hidratacao"));
    EXPECT_DOUBLE_EQ(cart().at(0).quantity, 12);
    EXPECT_DOUBLE_EQ(cart().at(0).amount, 80);
    EXPECT_EQ(cart().at(0).item_type, QStringLiteral("Service"));
    // The courtesy id from the catalogue entry is carried into the cart row.
    EXPECT_EQ(cart().at(0).courtesy, 3);
    EXPECT_FALSE(cart().at(0).soldByWeight());
}

} // namespace
