// Every list of the screens when the backend fails the request for it: the screen says why, in
// Portuguese, shows nothing that reads as an empty list nor as a list still on its way, and its
// retry brings the list once the backend answers again.

#include "app/navigator.h"
#include "app/views/appointments/appointment_new.h"
#include "app/views/cashier/cost_modal.h"
#include "app/views/customer/my_dialog.h"
#include "app/views/reports/details_modal.h"
#include "app/views/sales/modal_products.h"
#include "app/views/sales/modal_professional.h"
#include "app/views/sales/modal_sales_type.h"
#include "app/views/sales/modal_services.h"
#include "app/widgets/loading_placeholder.h"
#include "app/widgets/paginated_table.h"
#include "support/failing_answers.h"
#include "support/print_qstring.h"
#include "support/screen_fixture.h"
#include "support/screenshot.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {

using testsupport::waitUntil;

// Texts that say a list is empty: a failed list must not show them.
const QStringList kEmptyListTexts = {QStringLiteral("0–0 de 0"), QStringLiteral("Nenhum item encontrado"),
                                     QStringLiteral("Nenhum resultado encontrado")};

// The helpers read a failure from either a paginated table or a named notice, and inspect only the
// screen on top, so a page hidden under a dialog is not counted.
class ListFailuresTest : public testsupport::ScreenFixture {
protected:
    // Types into a QLineEdit found by name, and fails the test with that name if the field is
    // absent.
    void type(const QString& field, const QString& text) {
        auto* edit = find<QLineEdit>(field);
        ASSERT_NE(edit, nullptr) << field.toStdString();
        QTest::keyClicks(edit, text);
    }
    // The failure shown by the table or the notice of that name.
    QString failureShown(const QString& name) const {
        // A PaginatedTable of that name takes precedence. Otherwise the fixture's failureText
        // reads the notice.
        if (auto* table = find<widgets::PaginatedTable>(name))
            return table->failureText();
        return failureText(name);
    }
    // The screen on top: the dialog, or the page when no dialog covers it.
    QWidget* screen() const { return window.navigator().topWidget(); }
    // A failure shown, or a list still on its way.
    bool unsettled(const QString& name) const {
        auto* table = find<widgets::PaginatedTable>(name);
        // For a name with no table, only the notice's text counts, since a notice has no loading
        // state.
        return !failureShown(name).isEmpty() || (table && table->isLoading());
    }
    // Collects every visible label, and every cell of a visible table, on the top screen whose
    // text is one of kEmptyListTexts. An empty result means nothing reads as an empty list.
    QStringList emptyListTextsShown() const {
        QStringList shown;
        for (QLabel* label : screen()->findChildren<QLabel*>())
            if (label->isVisible() && kEmptyListTexts.contains(label->text()))
                shown << label->text();
        for (auto* table : screen()->findChildren<widgets::PaginatedTable*>())
            for (int row = 0; table->isVisible() && row < table->shownRowCount(); ++row)
                for (int column = 0; column < table->view()->model()->columnCount(); ++column)
                    if (kEmptyListTexts.contains(table->cellText(row, column)))
                        shown << table->cellText(row, column);
        return shown;
    }
    // Counts the visible LoadingPlaceholder widgets on the top screen. A failed list must show
    // none.
    int loadingPlaceholdersShown() const {
        int shown = 0;
        for (auto* placeholder : screen()->findChildren<widgets::LoadingPlaceholder*>())
            shown += placeholder->isVisible() ? 1 : 0;
        return shown;
    }
};

// One screen to check. Its open function runs after the loop has reset to home body 1, and
// retryName is the button that asks again.
struct ListCase {
    const char* screen;
    std::string path; // the request that fails
    QString what;     // what the failure says could not be loaded
    QString shownIn;  // the table or the failure notice
    QString retryName;
    std::function<void()> open;
};

TEST_F(ListFailuresTest, AFailedListSaysWhyShowsNoEmptyListAndComesOnRetry) {
    // home(n) returns an opener that replaces the navigator stack with home body n.
    const auto home = [this](int body) {
        return [this, body] { window.navigator().replaceAllWithHome(body); };
    };
    // searched wraps an opener so that the test also types into a search field. This checks the
    // failure on a list reached by a search.
    const auto searched = [this](std::function<void()> open, const char* field, const char* text) {
        return [this, open, field, text] {
            open();
            type(QString::fromUtf8(field), QString::fromUtf8(text));
        };
    };
    // Several entries share a path, such as products, contacts and services, but show the failure
    // in different places, so each screen's own failure is checked.
    const ListCase cases[] = {
        {"sales_history", "/private/v1/sales/list", QStringLiteral("as vendas"), QStringLiteral("salesTable"),
         QStringLiteral("salesTableFailureRetry"), home(1)},
        {"customers", "/private/v1/contacts/list", QStringLiteral("os clientes"),
         QStringLiteral("customersFailure"), QStringLiteral("customersFailureRetry"),
         searched(home(2), "customerSearch", "Ma")},
        {"calendar", "/appointments", QStringLiteral("a agenda"), QStringLiteral("scheduleFailure"),
         QStringLiteral("scheduleFailureRetry"), home(3)},
        {"finance_entries", "/private/v1/entries/list", QStringLiteral("os lançamentos"),
         QStringLiteral("entriesTable"), QStringLiteral("entriesTableFailureRetry"), home(4)},
        {"cashiers", "/private/v1/cashiers/list", QStringLiteral("os caixas"),
         QStringLiteral("cashiersTable"), QStringLiteral("cashiersTableFailureRetry"), home(5)},
        {"supplies", "/materials", QStringLiteral("os insumos"), QStringLiteral("materialsTable"),
         QStringLiteral("materialsTableFailureRetry"), home(6)},
        {"product_stock", "/private/v1/products/list", QStringLiteral("os produtos"),
         QStringLiteral("productsTable"), QStringLiteral("productsTableFailureRetry"), home(7)},
        {"report", "/reports/sales_per_professional", QStringLiteral("o relatório"),
         QStringLiteral("salesPerProfessionalTable"), QStringLiteral("salesPerProfessionalTableFailureRetry"),
         home(8)},
        {"product_picker", "/private/v1/products/list", QStringLiteral("os produtos"),
         QStringLiteral("modalProductsFailure"), QStringLiteral("modalProductsFailureRetry"),
         searched([] { sales::ModalProducts::show(); }, "productSearchField", "Sha")},
        {"service_picker", "/private/v1/services/list", QStringLiteral("os serviços"),
         QStringLiteral("modalServicesFailure"), QStringLiteral("modalServicesFailureRetry"),
         [] { sales::ModalServices::show(); }},
        {"customer_picker", "/private/v1/contacts/list", QStringLiteral("os clientes"),
         QStringLiteral("modalSalesTypeFailure"), QStringLiteral("modalSalesTypeFailureRetry"),
         searched([] { sales::ModalSalesType::show([](std::optional<qint64>, const QString&) {}); },
                  "customerSearchField", "Ma")},
        {"customer_form", "/private/v1/states/list", QStringLiteral("os estados"),
         QStringLiteral("customerFormFailure"), QStringLiteral("customerFormFailureRetry"),
         [] { customer::MyDialog::show(std::nullopt); }},
        {"expense", "/private/v1/categories/list", QStringLiteral("as categorias"),
         QStringLiteral("expenseCategoriesFailure"), QStringLiteral("expenseCategoriesFailureRetry"),
         [] { cashier::CostModal::show(); }},
        {"appointment_form", "/private/v1/services/list", QStringLiteral("os serviços"),
         QStringLiteral("appointmentFormFailure"), QStringLiteral("appointmentFormFailureRetry"),
         [] { appointments::AppointmentNew::show(QDateTime(QDate(2024, 5, 17), QTime(15, 0))); }},
        {"report_payment_methods", "/private/v1/payment_methods/list",
         QStringLiteral("as formas de pagamento"), QStringLiteral("paymentMethodsTable"),
         QStringLiteral("paymentMethodsTableFailureRetry"),
         [] {
             // The payment methods dialog is built with two numeric values and a name, and pushed
             // directly onto the navigator singleton as a closable screen.
             routes::Navigator::instance().showClosable(
                 new reports::DetailsModal({Json(10.0), Json(20.0)}, QStringLiteral("Ana Souza")), true);
         }},
        {"professional_picker", "/private/v1/users/list", QStringLiteral("os profissionais"),
         QStringLiteral("professionalsFailure"), QStringLiteral("professionalsFailureRetry"),
         [] { sales::ModalProfessional::show([](qint64, const QString&, const QString&) {}); }},
    };
    // For each case the loop resets to home, makes the route fail and opens the screen. It waits
    // for the failure, checks its exact wording, and checks that no empty-list text and no
    // placeholder are shown. It then clears the overrides, clicks retry, and waits for one more
    // request and a settled state.
    for (const ListCase& each : cases) {
        SCOPED_TRACE(each.screen);
        // Resetting first keeps each case's screen from stacking on the previous one.
        window.navigator().replaceAllWithHome(1);
        session.backend().overrideRoute("GET", each.path, testsupport::kServerError);
        each.open();
        ASSERT_TRUE(waitUntil([&] { return !failureShown(each.shownIn).isEmpty(); }));
        // The message is "Não foi possível carregar " plus what, then ": " and the server's
        // reason. For example, the cashiers case gives "Não foi possível carregar os caixas: "
        // followed by kServerErrorReason.
        EXPECT_EQ(failureShown(each.shownIn), QStringLiteral("Não foi possível carregar ") + each.what +
                                                  QStringLiteral(": ") + testsupport::kServerErrorReason);
        EXPECT_EQ(emptyListTextsShown(), QStringList());
        EXPECT_EQ(loadingPlaceholdersShown(), 0);
        testsupport::saveScreenshot(&window, QStringLiteral("list_failed_") + QString::fromUtf8(each.screen));

        // This count, taken before the retry, lets the wait below prove that the retry adds
        // exactly one request.
        const std::size_t asked = requests("GET", each.path).size();
        // The overrides are cleared before the click so that the retried request succeeds.
        session.backend().clearOverrides();
        click(each.retryName);
        EXPECT_TRUE(waitUntil([&] { return requests("GET", each.path).size() == asked + 1; }));
        scheduler.advance(std::chrono::seconds(1)); // the supplies' placeholders stand for a second
        // Settled means no failure text is shown and, where the name is a table, the table is not
        // loading.
        EXPECT_TRUE(waitUntil([&] { return !unsettled(each.shownIn); }));
    }
}

// Two records without an id, one with every field null and one empty object, must not produce
// rows. Only the record with id 31 is shown.
TEST_F(ListFailuresTest, RecordsWithoutTheirIdAreNoBlankRows) {
    session.backend().overrideRoute(
        "GET", "/materials",
        {200, "application/json",
         R"({"materials":[{"id":null,"name":null,"available":null,"minimum_quantity":null},{},)"
         R"({"id":31,"name":"Luva nitrílica","available":40,"minimum_quantity":10}]})"});
    // Home body 6 is the supplies page, as in the case list above.
    window.navigator().replaceAllWithHome(6);
    auto* table = find<widgets::PaginatedTable>(QStringLiteral("materialsTable"));
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !requests("GET", "/materials").empty(); }));
    scheduler.advance(std::chrono::seconds(1)); // the supplies' placeholders stand for a second
    // The wait for rows comes after the one-second advance, because the supplies rows appear only
    // once the placeholders are gone.
    ASSERT_TRUE(waitUntil([&] { return table->shownRowCount() > 0; }));
    EXPECT_EQ(table->shownRowCount(), 1);
    EXPECT_EQ(table->cellText(0, 0), QStringLiteral("Luva nitrílica"));
    testsupport::saveScreenshot(&window, QStringLiteral("list_records_without_id"));
}

} // namespace
