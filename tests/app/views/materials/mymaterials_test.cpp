#include "app/navigator.h"
#include "app/views/materials/mymaterials.h"
#include "app/views/materials/mymaterials_list_view.h"
#include "app/widgets/paginated_table.h"
#include "support/no_request_under_way.h"
#include "support/screen_fixture.h"
#include "support/screenshot.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {

using namespace std::chrono_literals;
using testsupport::waitUntil;
using testsupport::waitUntilNoRequestUnderWay;

// Path whose GET requests `fetches()` counts and to which a new material is posted.
const std::string kMaterialsPath = "/materials";

class MymaterialsTest : public testsupport::ScreenFixture {
protected:
    MymaterialsTest() {
        // The second material has a null minimum quantity, which the table later shows as "-".
        session.backend().withData([](standin::BackendData& data) {
            data.materials = Json::array({
                {{"id", 31}, {"name", "Luva nitrílica"}, {"available", 40}, {"minimum_quantity", 10}},
                {{"id", 32}, {"name", "Álcool 70%"}, {"available", 3}, {"minimum_quantity", nullptr}},
            });
        });
    }

    void openPage() {
        window.navigator().replaceAllWithHome(6);
        ASSERT_TRUE(page());
        // Waiting for both seeded materials in the page state means the first fetch has arrived,
        // while the scheduler has not yet moved past the table's placeholder second.
        ASSERT_TRUE(waitUntil([&] { return page()->state().allMaterials.size() == 2; }));
    }
    materials::Mymaterials* page() const {
        return find<materials::Mymaterials>(QStringLiteral("Mymaterials"));
    }
    materials::MymaterialsListView* list() const {
        // The list view is looked up as a child of the page, so it is found only while `page()`
        // finds the page.
        return page()->findChild<materials::MymaterialsListView*>();
    }
    widgets::PaginatedTable* table() const { return list()->table(); }
    // Counts every recorded GET to the materials path since the fixture began, so after
    // `openPage()` it is 1 and each refetch adds one.
    std::size_t fetches() const { return requests("GET", kMaterialsPath).size(); }
    void type(const QString& name, const QString& text) {
        auto* field = find<QLineEdit>(name);
        // The field's name goes into the failure message, so a missing field is reported by name.
        ASSERT_NE(field, nullptr) << name.toStdString();
        // As typed: through the field's validator, one edit.
        field->clear();
        field->insert(text);
    }
    QString error(const QString& field) const {
        // The error label's name is the field's name with "Error" appended, for example
        // "materialName" gives "materialNameError".
        return find<QLabel>(field + QStringLiteral("Error"))->text();
    }
};

TEST_F(MymaterialsTest, PlaceholdersStandForTheFirstSecondThenTheSuppliesShowAndFilter) {
    openPage();
    // The supplies are here, but the table keeps its placeholders until its second is over.
    EXPECT_TRUE(list()->isLoading());
    // While loading, the model holds 20 placeholder rows, yet none of them counts as a shown row.
    EXPECT_EQ(table()->view()->model()->rowCount(), 20);
    EXPECT_EQ(table()->shownRowCount(), 0);
    // At 999 ms the table is still loading, and one more millisecond ends it, so the boundary is
    // exactly one second.
    scheduler.advance(999ms);
    EXPECT_TRUE(list()->isLoading());
    scheduler.advance(1ms);
    ASSERT_FALSE(list()->isLoading());
    ASSERT_EQ(table()->shownRowCount(), 2);
    // The null minimum quantity of the second material is shown as "-".
    const QStringList rows[] = {
        {QStringLiteral("Luva nitrílica"), QStringLiteral("40"), QStringLiteral("10")},
        {QStringLiteral("Álcool 70%"), QStringLiteral("3"), QStringLiteral("-")}};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(table()->cellText(row, column), rows[row][column]) << row << "," << column;
    testsupport::saveScreenshot(&window, QStringLiteral("materials_page"));

    // The upper-case query with an accent still matches "Álcool 70%", so the search ignores case.
    type(QStringLiteral("materialsSearch"), QStringLiteral("ÁLCOOL"));
    ASSERT_EQ(table()->shownRowCount(), 1);
    EXPECT_EQ(table()->cellText(0, 0), QStringLiteral("Álcool 70%"));
    // Filtering the rows does not bring the placeholders back.
    EXPECT_FALSE(list()->isLoading());
}

TEST_F(MymaterialsTest, WithNothingArrivedTheTableIsEmptyAfterItsSecond) {
    session.backend().overrideRoute("GET", kMaterialsPath,
                                    {500, "application/json", R"({"messages": "falhou"})"});
    window.navigator().replaceAllWithHome(6);
    // The single fetch fails with a 500, so the table gets no materials.
    ASSERT_TRUE(waitUntil([&] { return fetches() == 1; }));
    scheduler.advance(1s);
    EXPECT_FALSE(list()->isLoading());
    // Once the second is over, the placeholders are gone and the model has no rows at all.
    EXPECT_EQ(table()->view()->model()->rowCount(), 0);
}

TEST_F(MymaterialsTest, ANewSupplyIsCheckedThenPostedAndTheListIsFetchedTwice) {
    openPage();
    scheduler.advance(1s);
    click(QStringLiteral("newMaterialButton"));
    ASSERT_EQ(topName(), QStringLiteral("newMaterialDialog"));
    // Confirming the empty form puts a "required" message under each of the three fields.
    click(QStringLiteral("materialConfirm"));
    EXPECT_EQ(error(QStringLiteral("materialName")), QStringLiteral("O nome é obrigatório."));
    EXPECT_EQ(error(QStringLiteral("materialAvailable")),
              QStringLiteral("A quantidade disponível é obrigatória."));
    EXPECT_EQ(error(QStringLiteral("materialMinimum")), QStringLiteral("A quantidade mínima é obrigatória."));

    type(QStringLiteral("materialName"), QStringLiteral("Touca descartável"));
    // "2,5" is rejected as not a whole number, while "-3" raises no error under the minimum, as
    // the checks that follow show.
    type(QStringLiteral("materialAvailable"), QStringLiteral("2,5"));
    type(QStringLiteral("materialMinimum"), QStringLiteral("-3"));
    click(QStringLiteral("materialConfirm"));
    EXPECT_TRUE(error(QStringLiteral("materialName")).isEmpty());
    EXPECT_EQ(error(QStringLiteral("materialAvailable")),
              QStringLiteral("A quantidade disponível deve ser um número inteiro."));
    EXPECT_TRUE(error(QStringLiteral("materialMinimum")).isEmpty());
    testsupport::saveScreenshot(&window, QStringLiteral("new_material_dialog"));
    // While any field shows an error, the dialog stays open and nothing is posted.
    EXPECT_EQ(topName(), QStringLiteral("newMaterialDialog"));
    EXPECT_TRUE(requests("POST", kMaterialsPath).empty());

    type(QStringLiteral("materialAvailable"), QStringLiteral("7"));
    type(QStringLiteral("materialMinimum"), QStringLiteral("2"));
    click(QStringLiteral("materialConfirm"));
    EXPECT_NE(topName(), QStringLiteral("newMaterialDialog"));
    // A valid confirm closes the dialog and posts the material, and the list has been fetched a
    // second time by the time both are seen.
    ASSERT_TRUE(waitUntil([&] { return fetches() == 2 && !requests("POST", kMaterialsPath).empty(); }));
    // The fields travel under a "material" key as numbers, with the available quantity sent as
    // "initial_quantity".
    EXPECT_EQ(requests("POST", kMaterialsPath).front().body,
              R"({"material":{"name":"Touca descartável","initial_quantity":7,"minimum_quantity":2}})");
    ASSERT_TRUE(waitForTop(QStringLiteral("successDialog")));
    EXPECT_EQ(find<QLabel>(QStringLiteral("successText"))->text(),
              QStringLiteral("Cadastro concluído com sucesso!"));
    scheduler.advance(1s);
    // A second after the success dialog, a third fetch brings three rows, with the new material
    // last and the home page on top again.
    ASSERT_TRUE(waitUntil([&] { return fetches() == 3 && table()->shownRowCount() == 3; }));
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
    EXPECT_EQ(table()->cellText(2, 0), QStringLiteral("Touca descartável"));
}

TEST_F(MymaterialsTest, CancellingSendsNothingButTheListIsFetchedAgain) {
    openPage();
    click(QStringLiteral("newMaterialButton"));
    type(QStringLiteral("materialName"), QStringLiteral("Touca"));
    click(QStringLiteral("materialCancel"));
    EXPECT_EQ(topName(), QStringLiteral("homePage"));
    // Cancelling closes the dialog and still triggers one refetch of the list.
    ASSERT_TRUE(waitUntil([&] { return fetches() == 2; }));
    scheduler.advance(2s);
    ASSERT_TRUE(waitUntilNoRequestUnderWay());
    // Two more seconds with no request under way show that no further fetch follows the cancel.
    EXPECT_EQ(fetches(), 2U);
    EXPECT_TRUE(requests("POST", kMaterialsPath).empty());
}

TEST_F(MymaterialsTest, AnAdjustmentOfASupplySendsItsIdAndTheListComesASecondAfterTheDialogClosed) {
    openPage();
    scheduler.advance(1s);
    // The adjust button's name carries the material's id, 31.
    click(QStringLiteral("adjustMaterial31"));
    ASSERT_EQ(topName(), QStringLiteral("fitDialog"));
    type(QStringLiteral("fitQuantity"), QStringLiteral("4"));
    type(QStringLiteral("fitReason"), QStringLiteral("compra"));
    click(QStringLiteral("fitSave"));
    ASSERT_TRUE(waitUntil([&] { return requests("POST", "/private/v1/adjusts/31").size() == 1; }));
    // The body carries the id, the reason and the quantity, with "operator" sent as the string
    // "true" and a fixed "DONE" status.
    EXPECT_EQ(requests("POST", "/private/v1/adjusts/31").front().body,
              R"({"id":31,"reason":"compra","operator":"true","quantity":4,"status":"DONE"})");
    scheduler.advance(1s);
    EXPECT_FALSE(find<QWidget>(QStringLiteral("fitDialog")));
    // One second after saving, the dialog is gone but the list has not been fetched again.
    EXPECT_EQ(fetches(), 1U);
    scheduler.advance(1s);
    // A further second brings the refetch, where material 31 now shows 44 available, that is 40
    // plus the adjusted 4.
    ASSERT_TRUE(waitUntil([&] { return fetches() == 2 && table()->cellText(0, 1) == QStringLiteral("44"); }));
}

} // namespace
