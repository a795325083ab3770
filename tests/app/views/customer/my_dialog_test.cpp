/*
 * Tests the customer form dialog. Each test opens it with MyDialog::show, waits until the state
 * and channel lists have loaded, then drives fields with real key and mouse events. Helpers look
 * only inside the dialog and only at visible widgets: the page beneath has fields with the same
 * names, and a hidden field such as the company's birth date must read as absent. Postal-code
 * lookups are answered by overriding the /ws/ route. Saved POST and PUT bodies are compared as
 * exact JSON strings, so key order and number formatting matter.
 */
#include "app/navigator.h"
#include "app/views/customer/my_dialog.h"
#include "support/no_request_under_way.h"
#include "support/print_qstring.h"
#include "support/screen_fixture.h"
#include "support/screenshot.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

using namespace std::chrono_literals;
using customer::MyDialog;

class MyDialogTest : public testsupport::ScreenFixture {
protected:
    void open(std::optional<Customer> customer = std::nullopt) {
        MyDialog::show(std::move(customer));
        ASSERT_EQ(topName(), QStringLiteral("customerForm"));
        // Choosing a state or channel before these lists load would find no option to click.
        ASSERT_TRUE(testsupport::waitUntil(
            [&] { return !form()->state().states.isEmpty() && !form()->state().channels.isEmpty(); }));
    }
    // Returns the first MyDialog under the window, so it relies on a single form being open.
    MyDialog* form() const { return window.findChild<MyDialog*>(); }
    // The form's own widgets: the page beneath has fields of the same names.
    template <class T> T* inForm(const QString& name) const {
        // Returns the first visible match, or null when there is none. A null field() is how the
        // tests check that a field is hidden.
        for (T* widget : form()->findChildren<T*>(name))
            if (widget->isVisible())
                return widget;
        return nullptr;
    }
    QLineEdit* field(const char* name) const { return inForm<QLineEdit>(QString::fromUtf8(name)); }
    void type(const char* name, const char* text) {
        QLineEdit* edit = field(name);
        ASSERT_NE(edit, nullptr) << name;
        QTest::keyClicks(edit, QString::fromUtf8(text));
    }
    QString shown(const char* name) const {
        QLineEdit* edit = field(name);
        // "<hidden>" tells a hidden field apart from an empty one.
        return edit ? edit->text() : QStringLiteral("<hidden>");
    }
    // The option a choice shows, or its hint when nothing is selected.
    QString choice(const char* name) const {
        auto* box = inForm<QComboBox>(QString::fromUtf8(name));
        // An index of -1 means nothing is selected. The "hint:" prefix keeps the placeholder from
        // passing for a real option with the same text.
        return box->currentIndex() < 0 ? QStringLiteral("hint:") + box->placeholderText()
                                       : box->currentText();
    }
    // Picks an option the way the operator does: opens the list and clicks the option.
    void choose(const char* name, const char* label) {
        auto* box = inForm<QComboBox>(QString::fromUtf8(name));
        ASSERT_NE(box, nullptr) << name;
        const int index = box->findText(QString::fromUtf8(label));
        ASSERT_GE(index, 0) << label;
        // Clicking the item's centre in the open popup's viewport follows the operator's path, so
        // handlers tied to a user's choice run. setCurrentIndex would not emit activated.
        box->showPopup();
        QAbstractItemView* list = box->view();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(index, 0)).center());
        // Confirms the click landed on the intended row and not a neighbour.
        ASSERT_EQ(box->currentIndex(), index) << label;
    }
    QString error(const char* name) const {
        // Each error label is named after its field plus "Error". A missing label reads empty, the
        // same as no error.
        auto* label = inForm<QLabel>(QString::fromUtf8(name) + QStringLiteral("Error"));
        return label ? label->text() : QString();
    }
    void press(const char* name) {
        auto* button = inForm<QAbstractButton>(QString::fromUtf8(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // There is no null check, so use this only for fields that are visible.
    QString caption(const char* name) const { return field(name)->placeholderText(); }
    // The postal-code service answers `cep` with São Paulo's address, its city written `city`.
    void answerCep(const std::string& cep, const std::string& uf, const std::string& city) {
        // The street and neighbourhood in the answer are the same whatever code is asked. The path
        // carries the code, so only lookups for that code get this answer.
        session.backend().overrideRoute(
            "GET", "/ws/" + cep + "/json/",
            {200, "application/json",
             R"({"cep":"01310-100","logradouro":"Avenida Paulista","bairro":"Bela Vista","localidade":")" +
                 city + R"(","uf":")" + uf + R"("})"});
    }
    // POSTs come first, then PUTs, so the combined order is not the order in which they were sent.
    std::vector<standin::LoggedRequest> saved() const {
        auto posts = requests("POST", "/private/v1/contacts");
        auto puts = requests("PUT", "/private/v1/contacts");
        posts.insert(posts.end(), puts.begin(), puts.end());
        return posts;
    }
};

TEST_F(MyDialogTest, ANewPersonIsMaskedLookedUpCheckedAndPostedInOrder) {
    open();
    EXPECT_EQ(inForm<QLabel>(QStringLiteral("customerFormTitle"))->text(), QStringLiteral("NOVO CLIENTE"));
    // No type chosen yet: a company's name and document, no birth date.
    EXPECT_EQ(caption("nameField"), QStringLiteral("Nome Fantasia"));
    EXPECT_EQ(caption("documentField"), QStringLiteral("CNPJ"));
    // No type chosen means the company layout, which has no birth date field.
    EXPECT_EQ(field("birthdateField"), nullptr);
    EXPECT_EQ(choice("personTypeField"), QStringLiteral("hint:Tipo de pessoa"));

    choose("personTypeField", "Pessoa Física");
    EXPECT_EQ(caption("nameField"), QStringLiteral("Nome completo"));
    EXPECT_EQ(caption("documentField"), QStringLiteral("CPF"));
    // Only digits are typed and the masks add the punctuation: "12345678909" becomes
    // "123.456.789-09".
    type("documentField", "12345678909");
    type("phoneField", "11987654321");
    type("birthdateField", "20051990");
    EXPECT_EQ(shown("documentField"), QStringLiteral("123.456.789-09"));
    EXPECT_EQ(shown("phoneField"), QStringLiteral("(11) 98765-4321"));
    EXPECT_EQ(shown("birthdateField"), QStringLiteral("20/05/1990"));

    answerCep("01310100", "SP", "Sao Paulo");
    type("cepField", "01310100");
    EXPECT_EQ(shown("cepField"), QStringLiteral("01310-100"));
    press("searchCepButton");
    // The city id is set last in the lookup chain (service answer, state, city list, city), so
    // waiting on it covers every step.
    ASSERT_TRUE(testsupport::waitUntil([&] { return form()->state().city == QStringLiteral("3550308"); }));
    EXPECT_EQ(shown("addressField"), QStringLiteral("Avenida Paulista"));
    EXPECT_EQ(shown("neighborhoodField"), QStringLiteral("Bela Vista"));
    EXPECT_EQ(choice("stateField"), QStringLiteral("São Paulo"));
    EXPECT_EQ(choice("cityField"), QStringLiteral("São Paulo"));
    EXPECT_EQ(choice("countryField"), QStringLiteral("Brasil"));
    // The code goes to the service as digits only, though the field shows it with a hyphen.
    EXPECT_EQ(session.requestsTo("/ws/").front().target, "/ws/01310100/json/");

    // With name and e-mail empty the form refuses and stays open. The valid document and phone
    // show no error.
    press("submitButton");
    EXPECT_EQ(error("nameField"), QStringLiteral("Digite algo"));
    EXPECT_EQ(error("emailField"), QStringLiteral("Digite algo"));
    EXPECT_EQ(error("documentField"), QString());
    EXPECT_EQ(error("phoneField"), QString());
    testsupport::saveScreenshot(&window, QStringLiteral("customer_form_cpf"));
    EXPECT_EQ(topName(), QStringLiteral("customerForm"));

    type("nameField", "Ana Paula Souza");
    type("emailField", "ana@example.com");
    choose("channelField", "Instagram");
    press("submitButton");
    // Checked right after the click, so the form closes before the save is answered; the success
    // dialog follows.
    EXPECT_NE(topName(), QStringLiteral("customerForm"));
    ASSERT_TRUE(waitForTop(QStringLiteral("successDialog")));
    ASSERT_EQ(saved().size(), 1U);
    // The phone keeps its mask while document and zip go out as digits. The empty house number is
    // sent as 0, and the birth date keeps its shown form.
    EXPECT_EQ(
        saved()[0].body,
        R"({"contributor_type":"CONTACT","short_name":"Ana Paula Souza","full_name":"Ana Paula Souza",)"
        R"("federal_tax_id":"12345678909","phones":[{"number":"(11) 98765-4321"}],)"
        R"("emails":[{"address":"ana@example.com"}],"city_id":3550308,"state_id":35,"country_id":1,)"
        R"("address":"Avenida Paulista","zip":"01310100","neighborhood":"Bela Vista","address_number":0,)"
        R"("complement":"","channel_id":1,"birthdate":"20/05/1990"})");
}

TEST_F(MyDialogTest, SwitchingTheTypeEmptiesTheDocumentAndChangesItsPattern) {
    open();
    choose("personTypeField", "Pessoa Física");
    type("documentField", "12345678909");
    choose("personTypeField", "Pessoa Jurídica");
    // Switching the type empties the document field.
    EXPECT_EQ(shown("documentField"), QString());
    EXPECT_EQ(caption("documentField"), QStringLiteral("CNPJ"));
    EXPECT_EQ(caption("nameField"), QStringLiteral("Nome Fantasia"));
    EXPECT_EQ(field("birthdateField"), nullptr);
    // Fifteen digits are typed into a fourteen-digit pattern, so the last "9" is dropped:
    // "11.222.333/0001-81".
    type("documentField", "112223330001819");
    EXPECT_EQ(shown("documentField"), QStringLiteral("11.222.333/0001-81"));
    type("nameField", "Padaria Sol Nascente");
    testsupport::saveScreenshot(&window, QStringLiteral("customer_form_cnpj"));

    // Emptied fields are refused again, each under itself, and nothing goes out.
    field("documentField")->clear();
    press("submitButton");
    // The name is filled, so only document, e-mail and phone are refused.
    for (const char* required : {"documentField", "emailField", "phoneField"})
        EXPECT_EQ(error(required), QStringLiteral("Digite algo")) << required;
    EXPECT_EQ(error("nameField"), QString());
    EXPECT_TRUE(saved().empty());
}

TEST_F(MyDialogTest, AnExistingCustomerOpensFilledAndIsSentByPutToItsId) {
    const Json stored{{"id", 77},
                      {"short_name", "Maria Oliveira"},
                      {"federal_tax_id", "12345678909"},
                      {"phones", {{{"number", "31988887777"}}}},
                      {"emails", {{{"address", "maria@example.com"}}}},
                      {"zip", "30160011"},
                      {"address", "Rua da Bahia"},
                      {"address_number", "0"},
                      {"city", {{"id", 3106200}, {"name", "Belo Horizonte"}}},
                      {"country", {{"id", 1}, {"name", "Brasil"}}},
                      {"state", {{"id", 31}, {"short_name", "MG"}}},
                      {"neighborhood", "Centro"},
                      {"birthdate", "1990-05-20T00:00:00.000-03:00"},
                      {"complement", "Sala 2"},
                      {"contributor_type", "CONTACT"},
                      {"channel", {{"id", 2}, {"name", "Indicação"}}}};
    // The customer is added to the backend's data before opening, so the PUT to id 77 targets a
    // record the backend holds.
    session.backend().withData([&](standin::BackendData& data) { data.customers.push_back(stored); });
    open(Customer::fromJson(stored));
    // Cities load only after the stored state is known, so the test waits for them separately.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !form()->state().cities.isEmpty(); }));
    EXPECT_EQ(inForm<QLabel>(QStringLiteral("customerFormTitle"))->text(), QStringLiteral("EDITAR CLIENTE"));
    // The stored phone shows unmasked while the document is masked. The number "0" shows empty,
    // and the ISO birth date with its offset shows as day/month/year.
    const std::pair<const char*, const char*> fields[] = {
        {"nameField", "Maria Oliveira"},
        {"documentField", "123.456.789-09"},
        {"phoneField", "31988887777"},
        {"emailField", "maria@example.com"},
        {"cepField", "30160-011"},
        {"addressField", "Rua da Bahia"},
        {"numberField", ""},
        {"complementField", "Sala 2"},
        {"neighborhoodField", "Centro"},
        {"birthdateField", "20/05/1990"},
    };
    for (const auto& [name, text] : fields)
        EXPECT_EQ(shown(name), QString::fromUtf8(text)) << name;
    const std::pair<const char*, const char*> choices[] = {{"personTypeField", "Pessoa Física"},
                                                           {"channelField", "Indicação"},
                                                           {"stateField", "Minas Gerais"},
                                                           {"cityField", "Belo Horizonte"},
                                                           {"countryField", "Brasil"}};
    for (const auto& [name, text] : choices)
        EXPECT_EQ(choice(name), QString::fromUtf8(text)) << name;
    // The latest city list asked for state 31, the stored state's id.
    EXPECT_EQ(requests("GET", "/private/v1/cities/list").back().target,
              "/private/v1/cities/list?state_id=31");
    testsupport::saveScreenshot(&window, QStringLiteral("customer_form_edit"));

    press("submitButton");
    ASSERT_TRUE(waitForTop(QStringLiteral("successDialog")));
    ASSERT_EQ(saved().size(), 1U);
    EXPECT_EQ(saved()[0].method, "PUT");
    EXPECT_EQ(saved()[0].target, "/private/v1/contacts/77");
    // The PUT body starts with the id and sends the stored values unchanged; the house number
    // still goes out as 0.
    EXPECT_EQ(
        saved()[0].body,
        R"({"id":77,"short_name":"Maria Oliveira","contributor_type":"CONTACT","full_name":"Maria Oliveira",)"
        R"("federal_tax_id":"12345678909","phones":[{"number":"31988887777"}],)"
        R"("emails":[{"address":"maria@example.com"}],"city_id":3106200,"state_id":31,"country_id":1,)"
        R"("address":"Rua da Bahia","zip":"30160011","neighborhood":"Centro","address_number":0,)"
        R"("complement":"Sala 2","channel_id":2,"birthdate":"20/05/1990"})");
}

TEST_F(MyDialogTest, ALookupStopsAtTheStepItCannotDoKeepingWhatItFilled) {
    open();
    // "XX" matches no state, so the lookup fills street and neighbourhood, then stops before
    // state, country and cities.
    answerCep("01310100", "XX", "Sao Paulo");
    type("cepField", "01310100");
    // Return in the postal-code field starts the lookup just as the button does.
    QTest::keyClick(field("cepField"), Qt::Key_Return);
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return shown("addressField") == QStringLiteral("Avenida Paulista"); }));
    ASSERT_TRUE(testsupport::waitUntilNoRequestUnderWay());
    EXPECT_EQ(shown("neighborhoodField"), QStringLiteral("Bela Vista"));
    EXPECT_EQ(choice("stateField"), QStringLiteral("hint:Estado"));
    EXPECT_EQ(choice("countryField"), QStringLiteral("hint:País"));
    EXPECT_TRUE(requests("GET", "/private/v1/cities/list").empty());

    // A code the service does not know changes nothing; its notice is the lookup's own.
    field("cepField")->clear();
    type("cepField", "99999999");
    press("searchCepButton");
    ASSERT_TRUE(waitForTop(QStringLiteral("messageDialog")));
    EXPECT_EQ(messageText(), QStringLiteral("Erro/CEP não encontrado!"));
    window.navigator().back();
    EXPECT_EQ(topName(), QStringLiteral("customerForm"));
    EXPECT_EQ(shown("addressField"), QStringLiteral("Avenida Paulista"));
    EXPECT_EQ(form()->state().state, QString());
}

TEST_F(MyDialogTest, OnlyTheLatestCityListCountsAndAHandChosenStateMatchesTheLookedUpCity) {
    open();
    // The city comes back in capitals without its accent, yet at the end it still selects São
    // Paulo, so the name match tolerates that difference.
    answerCep("01310100", "SP", "SAO PAULO");
    type("cepField", "01310100");
    // Holding São Paulo's city list lets the hand-chosen state's list arrive first.
    session.backend().hold("/private/v1/cities/list?state_id=35");
    press("searchCepButton");
    ASSERT_TRUE(testsupport::waitUntil([&] { return form()->state().state == QStringLiteral("35"); }));
    choose("stateField", "Minas Gerais");
    // This list belongs to Minas Gerais, the hand-chosen state.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !form()->state().cities.isEmpty(); }));
    session.backend().release("/private/v1/cities/list?state_id=35");
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return requests("GET", "/private/v1/cities/list").size() == 2; }));
    ASSERT_TRUE(testsupport::waitUntilNoRequestUnderWay());
    // São Paulo's list came last but belonged to the earlier state: Minas Gerais' cities stay, and
    // none of them is the looked-up city.
    EXPECT_EQ(form()->state().cities.front().name, QStringLiteral("Belo Horizonte"));
    EXPECT_EQ(choice("cityField"), QStringLiteral("hint:Cidade"));
    // No city is chosen, because the looked-up name is not in Minas Gerais' list.
    EXPECT_EQ(form()->state().city, QString());

    choose("stateField", "São Paulo");
    // Choosing São Paulo by hand fetches its list again, and this time the looked-up city is
    // selected.
    ASSERT_TRUE(testsupport::waitUntil([&] { return form()->state().city == QStringLiteral("3550308"); }));
    EXPECT_EQ(choice("cityField"), QStringLiteral("São Paulo"));
}

TEST_F(MyDialogTest, FecharSendsNothing) {
    open();
    type("nameField", "Ana");
    press("closeButton");
    // The form has closed on this click, with no save in between.
    EXPECT_NE(topName(), QStringLiteral("customerForm"));
    // Waiting until nothing is under way gives a late save time to be logged before checking that
    // none was sent.
    ASSERT_TRUE(testsupport::waitUntilNoRequestUnderWay());
    EXPECT_TRUE(saved().empty());
}

} // namespace
