/*
 * Drives the sales page's customer and professional pickers as a user would, checking what each
 * dialog shows and what the page keeps after a choice, a close or a removal. The fixture opens
 * each picker through a link or a tile on the page and then waits until the picker's own state
 * holds the expected rows. Only then does it read the visible widgets of the dialog on top.
 * Searches are counted by the number of requests to the contacts list path, so each typed
 * character that starts a search adds exactly one.
 */
#include "app/views/customer/my_dialog.h"
#include "app/views/sales/modal_professional.h"
#include "app/views/sales/modal_sales_type.h"
#include "app/widgets/avatar.h"
#include "picker_fixture.h"
#include "support/print_qstring.h"
#include "support/screenshot.h"
#include "support/test_pictures.h"

namespace {

using namespace std::chrono_literals;

// Shown under the customer search field before anything is typed, and again on each reopening,
// since the search text starts empty then.
const QString kCustomerPrompt = QStringLiteral(
    "Digite o Nome Completo, email, telefone ou CPF (sem pontuação) do(a) cliente para pesquisar");

class PeoplePickersTest : public testsupport::PickerFixture {
protected:
    // qobject_cast yields null when another dialog is on top, so callers use this only after the
    // customer picker is known to be on top.
    const sales::ModalSalesType* customerPicker() const {
        return qobject_cast<sales::ModalSalesType*>(window.navigator().topWidget());
    }
    const sales::ModalProfessional* professionalPicker() const {
        return qobject_cast<sales::ModalProfessional*>(window.navigator().topWidget());
    }
    // Counts by prefix, so every query string (search=ma, search=mar, …) falls under the same
    // count.
    std::size_t customerSearches() const { return requestCount("/private/v1/contacts/list"); }
    void openCustomers() {
        tapOnPage(QStringLiteral("changeCustomerLink"));
        // An ASSERT in a void helper ends only the helper; the calling test goes on.
        ASSERT_EQ(topName(), QStringLiteral("modalSalesType"));
    }
    // keyClicks appends one character at a time to what the field already holds, so "ri" after
    // "ma" sends searches for "mar" and then "mari". The wait is on the picker's state, not the
    // labels, and settle then lets the rows be drawn.
    void searchCustomers(const char* text, int rows) {
        typeInTop(QStringLiteral("customerSearchField"), QString::fromUtf8(text));
        ASSERT_TRUE(
            testsupport::waitUntil([&] { return customerPicker()->state().customers.size() == rows; }));
        settle();
    }
    // Read from the page, not the dialog on top, so it is meaningful only once the picker has
    // closed.
    QString shownCustomer() const { return find<QLabel>(QStringLiteral("customerName"))->text(); }
    void openProfessionals() {
        tapOnPage(QStringLiteral("changeProfessionalLink"));
        ASSERT_EQ(topName(), QStringLiteral("modalProfessional"));
        ASSERT_TRUE(testsupport::waitUntil(
            [&] { return professionalPicker()->state().allProfessional.size() == 3; }));
        settle();
    }
    widgets::Avatar* avatar(const QString& name) const { return find<widgets::Avatar>(name); }
};

TEST_F(PeoplePickersTest, CustomersAreSearchedFromTwoCharactersAndOnlyTheLatestAnswerShows) {
    session.backend().withData([](standin::BackendData& data) {
        data.customers.push_back({{"id", 41}, {"short_name", "Marcos Lima"}, {"federal_tax_id", ""}});
        data.customers.push_back({{"id", 42},
                                  {"short_name", "Mariana Costa"},
                                  {"federal_tax_id", "11122233344"},
                                  {"phones", {{{"number", "(31) 99999-0000"}}}},
                                  {"emails", Json::array()}});
    });
    openCustomers();
    EXPECT_TRUE(inTop<QLineEdit>(QStringLiteral("customerSearchField"))->hasFocus());
    EXPECT_EQ(textInTop(QStringLiteral("customerSearchMessage")), kCustomerPrompt);
    typeInTop(QStringLiteral("customerSearchField"), QStringLiteral("m"));
    settle();
    EXPECT_EQ(textInTop(QStringLiteral("customerSearchMessage")),
              QStringLiteral("Nenhum resultado encontrado"));
    // A single character starts no search but still shows the no-result message.
    EXPECT_EQ(customerSearches(), 0U);

    // The answer to "ma" is held back, so the later searches for "mar" and "mari" are answered
    // before it.
    hold("/private/v1/contacts/list?search=ma");
    typeInTop(QStringLiteral("customerSearchField"), QStringLiteral("a"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return customerSearches() == 1; }));
    searchCustomers("ri", 2);
    release("/private/v1/contacts/list?search=ma");
    settle();
    // One search each for "ma", "mar" and "mari".
    EXPECT_EQ(customerSearches(), 3U);
    // "ma" found three, but "mari" was asked after it: its two stay.
    ASSERT_EQ(customerPicker()->state().customers.size(), 2);
    EXPECT_EQ(textInTop(QStringLiteral("customerRow0Name")), QStringLiteral("Maria Oliveira"));
    EXPECT_EQ(textInTop(QStringLiteral("customerRow0Document")), QStringLiteral("12345678909"));
    EXPECT_EQ(textInTop(QStringLiteral("customerRow0Email")), QStringLiteral("maria@example.com"));
    EXPECT_EQ(textInTop(QStringLiteral("customerRow1Name")), QStringLiteral("Mariana Costa"));
    // Mariana's emails array is empty, so her row has no email label at all, while her phone
    // shows.
    EXPECT_FALSE(showsInTop(QStringLiteral("customerRow1Email")));
    EXPECT_EQ(textInTop(QStringLiteral("customerRow1Phone")), QStringLiteral("(31) 99999-0000"));
    testsupport::saveScreenshot(&window, QStringLiteral("customer_picker"));

    tapInTop(QStringLiteral("customerRow1"));
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
    EXPECT_EQ(shownCustomer(), QStringLiteral("Mariana Costa"));
    // The chosen row's id, 42, is what the page keeps, not its position in the list.
    EXPECT_EQ(page()->state().customerId, 42);
}

TEST_F(PeoplePickersTest, FecharKeepsTheCustomerAndRemoverClienteMakesACounterSale) {
    openCustomers();
    searchCustomers("santos", 1);
    tapInTop(QStringLiteral("customerRow0"));
    // Searching "santos" finds João Santos, whose id is 2.
    ASSERT_EQ(page()->state().customerId, 2);

    openCustomers();
    EXPECT_EQ(textInTop(QStringLiteral("customerSearchMessage")), kCustomerPrompt);
    // Closing keeps the customer already chosen; only the remove button below clears it.
    tapInTop(QStringLiteral("closeButton"));
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
    EXPECT_EQ(shownCustomer(), QStringLiteral("João Santos"));
    EXPECT_EQ(page()->state().customerId, 2);

    openCustomers();
    tapInTop(QStringLiteral("removeCustomerButton"));
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
    EXPECT_EQ(shownCustomer(), QStringLiteral("VENDA BALCÃO"));
    // With no customer id, the page shows the counter-sale name in place of a customer.
    EXPECT_EQ(page()->state().customerId, std::nullopt);
}

TEST_F(PeoplePickersTest, TheCustomerFormOpensOverThePickerWhichStaysAsItWas) {
    openCustomers();
    searchCustomers("maria", 1);
    tapInTop(QStringLiteral("customerRow0Edit"));
    ASSERT_EQ(topName(), QStringLiteral("customerForm"));
    EXPECT_EQ(textInTop(QStringLiteral("customerFormTitle")), QStringLiteral("EDITAR CLIENTE"));
    EXPECT_EQ(inTop<QLineEdit>(QStringLiteral("nameField"))->text(), QStringLiteral("Maria Oliveira"));
    tapInTop(QStringLiteral("closeButton"));
    ASSERT_EQ(topName(), QStringLiteral("modalSalesType"));
    EXPECT_EQ(textInTop(QStringLiteral("customerRow0Name")), QStringLiteral("Maria Oliveira"));

    tapInTop(QStringLiteral("newCustomerButton"));
    ASSERT_EQ(topName(), QStringLiteral("customerForm"));
    EXPECT_EQ(textInTop(QStringLiteral("customerFormTitle")), QStringLiteral("NOVO CLIENTE"));
    tapInTop(QStringLiteral("closeButton"));
    EXPECT_EQ(topName(), QStringLiteral("modalSalesType"));
    // Typing "maria" searched four times, since "m" alone starts none. Opening and closing the
    // form sends no new search, so the picker's rows stay those of the last answer.
    EXPECT_EQ(customerSearches(), 4U); // ma, mar, mari, maria: nothing asked again
}

TEST_F(PeoplePickersTest, ThePanelsProfessionalAndCustomerLinesOpenTheirPickersAndTheOperatorsNothing) {
    tapOnPage(QStringLiteral("operatorAvatar"));
    tapOnPage(QStringLiteral("operatorName"));
    // Neither the operator's avatar nor their name opens a dialog.
    EXPECT_EQ(topName(), QStringLiteral("homePage"));

    tapOnPage(QStringLiteral("professionalName"));
    ASSERT_EQ(topName(), QStringLiteral("modalProfessional"));
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return professionalPicker()->state().allProfessional.size() == 3; }));
    tapInTop(QStringLiteral("professionalTile1"));
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
    // The second tile (index 1) holds the professional with id 2.
    EXPECT_EQ(page()->state().professionalId, 2);

    tapOnPage(QStringLiteral("professionalAvatar"));
    EXPECT_EQ(topName(), QStringLiteral("modalProfessional"));
    tapInTop(QStringLiteral("closeButton"));

    tapOnPage(QStringLiteral("customerName"));
    ASSERT_EQ(topName(), QStringLiteral("modalSalesType"));
    searchCustomers("santos", 1);
    tapInTop(QStringLiteral("customerRow0"));
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
    EXPECT_EQ(page()->state().customerId, 2);
    EXPECT_EQ(shownCustomer(), QStringLiteral("João Santos"));
}

TEST_F(PeoplePickersTest, PickingAProfessionalShowsTheirNameAndPictureOnThePage) {
    session.backend().overrideRoute(
        "GET", "/avatars/ana.png",
        {200, "image/png", testsupport::plainPng(QSize(64, 64), QColor(0xC0, 0x39, 0x2B))});
    const std::string base = session.backend().baseUrl();
    session.backend().withData([&](standin::BackendData& data) {
        data.users[1]["avatar_url"] = base + "/avatars/ana.png";
        data.users[2]["avatar_url"] = base + "/avatars/bruno.png"; // answered 404
    });
    // Before any choice, the page's avatar shows its default.
    EXPECT_EQ(avatar(QStringLiteral("professionalAvatar"))->shows(), widgets::Avatar::Shows::Default);

    openProfessionals();
    EXPECT_EQ(textInTop(QStringLiteral("professionalTile1Name")), QStringLiteral("Ana Souza"));
    // The pictures load after the tiles appear, so the test waits for both outcomes: Ana's picture
    // shown and Bruno's 404 left at the default.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return inTop<widgets::Avatar>(QStringLiteral("professionalTile1Avatar"))->shows() ==
                   widgets::Avatar::Shows::Picture &&
               inTop<widgets::Avatar>(QStringLiteral("professionalTile2Avatar"))->shows() ==
                   widgets::Avatar::Shows::Default;
    }));
    EXPECT_EQ(inTop<widgets::Avatar>(QStringLiteral("professionalTile0Avatar"))->shows(),
              widgets::Avatar::Shows::Default);
    // In the fixture's 1600-pixel-wide window, the test expects 1600/5 - 100 = 220 pixels.
    EXPECT_EQ(inTop<QWidget>(QStringLiteral("professionalTile0"))->width(), 1600 / 5 - 100);
    testsupport::saveScreenshot(&window, QStringLiteral("professional_picker"));

    tapInTop(QStringLiteral("professionalTile1"));
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("professionalName"))->text(), QStringLiteral("Ana Souza"));
    EXPECT_EQ(page()->state().professionalId, 2);
    // The page keeps the picture's URL as text, alongside the chosen id.
    EXPECT_EQ(page()->state().professionalPhoto, QString::fromStdString(base + "/avatars/ana.png"));
    EXPECT_EQ(avatar(QStringLiteral("professionalAvatar"))->shows(), widgets::Avatar::Shows::Picture);
    testsupport::saveScreenshot(&window, QStringLiteral("professional_chosen"));

    // "Fechar" keeps the choice; in a narrow window the tiles keep a usable width.
    window.resize(480, 800);
    // At 480 pixels wide, 480/5 - 100 would be -4, and the test expects kMinimumTileWidth instead.
    openProfessionals();
    EXPECT_EQ(inTop<QWidget>(QStringLiteral("professionalTile0"))->width(),
              sales::ModalProfessional::kMinimumTileWidth);
    tapInTop(QStringLiteral("closeButton"));
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
    // Closing the reopened picker leaves the earlier choice of id 2.
    EXPECT_EQ(page()->state().professionalId, 2);
}

} // namespace
