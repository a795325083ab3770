/*
 * Checks PaginatedTable, which builds only the rows of the page shown from a row-builder callback
 * and can list them newest first. It numbers its pages in a label and shows cell buttons, leading
 * widgets, clickable texts, a totals row, loading placeholders and a failure notice. The fixture
 * makes a six-column table named "records", whose child widgets take names starting with that
 * name. Its row builder counts its calls, and each row's button logs its source index. A second
 * group checks how columns fit a narrow table.
 */
#include "app/widgets/paginated_table.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/vector_icon.h"
#include "support/screenshot.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using widgets::CellButton;
using widgets::PaginatedTable;
using widgets::TableCell;
using widgets::TableRow;

namespace {

class PaginatedTableTest : public ::testing::Test {
protected:
    // The column specs give heading, alignment, sizing and a width. The first column is a 20-pixel
    // marker, Nome stretches, and the others leave out what they do not set.
    PaginatedTableTest()
        : table(QStringLiteral("records"),
                {{QStringLiteral(""), Qt::AlignLeft | Qt::AlignVCenter, PaginatedTable::Sizing::Fixed, 20},
                 {QStringLiteral("#")},
                 {QStringLiteral("Nome"), Qt::AlignLeft | Qt::AlignVCenter, PaginatedTable::Sizing::Stretch},
                 {QStringLiteral("Situação"), Qt::AlignCenter},
                 {QStringLiteral("Total"), Qt::AlignRight | Qt::AlignVCenter},
                 {QStringLiteral("Ações"), Qt::AlignRight | Qt::AlignVCenter}}) {
        table.resize(760, 480);
        table.show();
    }

    // Row of source index i: "Registro i"; odd records cancelled; one button that logs its index.
    TableRow row(int i) {
        // Counting each call lets tests tell how many rows the pages shown needed.
        ++built;
        const bool odd = i % 2 == 1;
        const QColor status = odd ? QColor(Qt::red) : QColor(Qt::darkGreen);
        TableCell name = TableCell::plain(QStringLiteral("Registro %1").arg(i));
        // Every third record gets a coin icon beside its name, so only some rows carry icons.
        if (i % 3 == 0)
            name.icons.push_back(widgets::vectorIcon(widgets::IconName::Coin, QColor(0xF9, 0xA8, 0x25)));
        return TableRow{
            {TableCell::marker(status), TableCell::plain(QString::number(i)), name,
             TableCell::badge(odd ? QStringLiteral("CANCELADA") : QStringLiteral("REALIZADA"), status),
             TableCell::plain(QStringLiteral("R$%1.0").arg(i), odd ? QColor(Qt::red) : QColor()),
             TableCell::withButtons({CellButton{
                 QStringLiteral("open%1").arg(i), widgets::vectorIcon(widgets::IconName::Search, Qt::black),
                 QStringLiteral("Ver"), [this, i] { opened.push_back(i); }}})}};
    }
    // With reversed, the last source index is the first row shown.
    void fill(int count, bool reversed) {
        table.setRows(
            count, [this](int i) { return row(i); }, reversed);
    }
    // Reads column 1, the "#" column, which holds each row's source index as text.
    std::vector<int> shownIds() const {
        std::vector<int> ids;
        for (int r = 0; r < table.shownRowCount(); ++r)
            ids.push_back(table.cellText(r, 1).toInt());
        return ids;
    }
    QString pageLabel() const {
        // Reading the text property works for whatever widget class shows the label.
        return table.findChild<QWidget*>(QStringLiteral("recordsPageLabel"))->property("text").toString();
    }
    void click(const QString& name) {
        auto* button = table.findChild<QToolButton*>(name);
        // ASSERT returns only from this helper, but a missing or hidden button still fails the
        // test before any click.
        ASSERT_NE(button, nullptr) << name.toStdString();
        ASSERT_TRUE(button->isVisible()) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    PaginatedTable table;
    int built = 0;
    std::vector<int> opened;
};

TEST_F(PaginatedTableTest, PagesThroughReversedRowsBuildingOnlyThePageShown) {
    struct Case {
        int page;
        std::vector<int> ids;
        const char* label;
    };
    fill(25, true);
    // Only the ten rows of page 0 are built at once. 25 rows at ten a page make 3 pages.
    EXPECT_EQ(built, 10);
    EXPECT_EQ(table.pageCount(), 3);
    // Reversed, page p starts at source index 24 - 10p: page 1 at 14, and page 2 at 4, with five
    // rows left.
    const Case cases[] = {
        {0, {24, 23, 22, 21, 20, 19, 18, 17, 16, 15}, "1–10 de 25"},
        {1, {14, 13, 12, 11, 10, 9, 8, 7, 6, 5}, "11–20 de 25"},
        {2, {4, 3, 2, 1, 0}, "21–25 de 25"},
    };
    for (const Case& c : cases) {
        table.setPage(c.page);
        EXPECT_EQ(shownIds(), c.ids) << c.page;
        EXPECT_EQ(pageLabel(), QString::fromUtf8(c.label)) << c.page;
        EXPECT_EQ(table.sourceIndexOfRow(0), c.ids.front()) << c.page;
    }
    // 10 + 10 + 5 = 25, so setting page 0 again at the loop's start built nothing more.
    EXPECT_EQ(built, 25);
    // On the last page Next is disabled. Previous takes the table back to page 1 and enables Next
    // again.
    EXPECT_FALSE(table.findChild<QToolButton*>(QStringLiteral("recordsNextPage"))->isEnabled());
    click(QStringLiteral("recordsPreviousPage"));
    EXPECT_EQ(table.page(), 1);
    EXPECT_TRUE(table.findChild<QToolButton*>(QStringLiteral("recordsNextPage"))->isEnabled());

    // New rows start again from the first page.
    fill(3, false);
    EXPECT_EQ(table.page(), 0);
    EXPECT_EQ(shownIds(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(pageLabel(), QStringLiteral("1–3 de 3"));
    // With no rows the label reads zero to zero, and Previous stays disabled.
    fill(0, false);
    EXPECT_EQ(pageLabel(), QStringLiteral("0–0 de 0"));
    EXPECT_FALSE(table.findChild<QToolButton*>(QStringLiteral("recordsPreviousPage"))->isEnabled());
}

TEST_F(PaginatedTableTest, CellButtonsBelongToTheirPageAndRunTheirAction) {
    fill(25, true);
    testsupport::saveScreenshot(&table, QStringLiteral("paginated_table"));
    // Page 0 of the reversed rows holds records 24 to 15, so open24 exists and open4 does not.
    click(QStringLiteral("open24"));
    EXPECT_EQ(opened, std::vector<int>{24});
    EXPECT_EQ(table.findChild<QToolButton*>(QStringLiteral("open4")), nullptr);

    // Page 2 holds records 4 to 0. The buttons of page 0 are gone, and open4 runs its own action.
    table.setPage(2);
    EXPECT_EQ(table.findChild<QToolButton*>(QStringLiteral("open24")), nullptr);
    click(QStringLiteral("open4"));
    EXPECT_EQ(opened, (std::vector<int>{24, 4}));
}

TEST_F(PaginatedTableTest, AButtonThatRefillsTheTableLeavesOnlyTheNewButtons) {
    // Both rows' buttons are rewired to refill the table with one fixture row, so clicking one
    // logs nothing itself.
    table.setRows(2, [this](int i) {
        TableRow r = row(i);
        r.cells[5].buttons.front().clicked = [this] { fill(1, false); };
        return r;
    });
    click(QStringLiteral("open1"));
    EXPECT_EQ(shownIds(), std::vector<int>{0});
    // The clicked button has left the table at once, before any deferred deletion runs.
    EXPECT_EQ(table.findChild<QToolButton*>(QStringLiteral("open1")), nullptr);
    // Running pending deferred deletions before the next click shows that the new open0 is not
    // among them and logs only 0.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    click(QStringLiteral("open0"));
    EXPECT_EQ(opened, std::vector<int>{0});
}

TEST_F(PaginatedTableTest, TotalsFollowEveryPageAndPlaceholdersStandInWhileLoading) {
    // The totals row is set before any rows, with TOTAL under Nome and the sum under Total.
    table.setTotalsRow(TableRow{{{},
                                 {},
                                 TableCell::plain(QStringLiteral("TOTAL")),
                                 {},
                                 TableCell::plain(QStringLiteral("R$300.0"))}});
    // Loading with 6 gives the model six placeholder rows, while no real row counts as shown.
    table.setLoading(6);
    EXPECT_TRUE(table.isLoading());
    EXPECT_EQ(table.view()->model()->rowCount(), 6);
    EXPECT_EQ(table.shownRowCount(), 0);
    EXPECT_FALSE(table.findChild<QWidget*>(QStringLiteral("recordsPageLabel"))->isVisible());
    testsupport::saveScreenshot(&table, QStringLiteral("paginated_table_loading"));

    fill(12, false);
    EXPECT_FALSE(table.isLoading());
    for (int page : {0, 1}) {
        table.setPage(page);
        // The totals row sits just after the last shown row, at index 10 on page 0 and 2 on page
        // 1.
        const int totalsRow = table.shownRowCount();
        EXPECT_EQ(table.view()->model()->rowCount(), totalsRow + 1);
        EXPECT_EQ(table.cellText(totalsRow, 2), QStringLiteral("TOTAL")) << page;
        EXPECT_EQ(table.cellText(totalsRow, 4), QStringLiteral("R$300.0")) << page;
    }
    // After the loop page 1 is shown, with rows 11 and 12 of 12.
    EXPECT_EQ(pageLabel(), QStringLiteral("11–12 de 12"));
}

TEST_F(PaginatedTableTest, AFailureShowsItsReasonOverTheLastRowsUntilTheNextAnswer) {
    int retries = 0;
    QObject::connect(&table, &PaginatedTable::retryRequested, [&] { ++retries; });
    const QString why =
        QStringLiteral("Não foi possível carregar os registros: erro interno do servidor (HTTP 500)");
    auto* pager = table.findChild<QWidget*>(QStringLiteral("recordsPageLabel"));

    // The first load fails: no rows, and no "0–0 de 0" that would read as an empty list.
    table.setLoading();
    table.setFailure(why);
    auto* notice = table.findChild<QWidget*>(QStringLiteral("recordsFailure"));
    ASSERT_NE(notice, nullptr);
    // setFailure ends loading; the notice shows and the page label stays hidden.
    EXPECT_FALSE(table.isLoading());
    EXPECT_EQ(table.shownRowCount(), 0);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_FALSE(pager->isVisible());
    EXPECT_EQ(table.failureText(), why);
    testsupport::saveScreenshot(&table, QStringLiteral("paginated_table_failed"));
    QTest::mouseClick(table.findChild<QPushButton*>(QStringLiteral("recordsFailureRetry")), Qt::LeftButton);
    EXPECT_EQ(retries, 1);

    // A good answer takes the failure away; a later failure keeps its rows under the notice.
    fill(12, false);
    EXPECT_FALSE(notice->isVisible());
    EXPECT_EQ(table.failureText(), QString());
    table.setLoading();
    table.setFailure(why);
    // The notice covers the rows without removing them, so page 0 and its label stay as they were.
    EXPECT_EQ(shownIds(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(pageLabel(), QStringLiteral("1–10 de 12"));
    testsupport::saveScreenshot(&table, QStringLiteral("paginated_table_failed_over_rows"));
}

TEST_F(PaginatedTableTest, WithoutPagingEveryRowShowsAndThePagerHides) {
    // A page size of zero turns paging off.
    table.setRowsPerPage(0);
    fill(15, true);
    EXPECT_EQ(table.shownRowCount(), 15);
    EXPECT_EQ(table.cellText(0, 1), QStringLiteral("14"));
    EXPECT_EQ(table.cellText(14, 1), QStringLiteral("0"));
    EXPECT_FALSE(table.findChild<QWidget*>(QStringLiteral("recordsPageLabel"))->isVisible());
    // Record 0 is the last of the fifteen rows, and its button is on the single page.
    click(QStringLiteral("open0"));
    EXPECT_EQ(opened, std::vector<int>{0});
}

TEST_F(PaginatedTableTest, ARowClickReportsItsSourceIndex) {
    fill(25, true);
    table.setPage(1);
    std::vector<int> clicked;
    QObject::connect(&table, &PaginatedTable::rowClicked, [&](int index) { clicked.push_back(index); });
    QTableView* view = table.view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(2, 2)).center());
    EXPECT_EQ(clicked, std::vector<int>{12});
}

TEST_F(PaginatedTableTest, CellsHoldTextButtonsLeadingWidgetsClickableTextsAndRowColours) {
    PaginatedTable products(
        QStringLiteral("products"),
        {{QStringLiteral("Nome"), Qt::AlignLeft | Qt::AlignVCenter, PaginatedTable::Sizing::Stretch, 0,
          widgets::vectorIcon(widgets::IconName::Add, Qt::darkGreen)},
         {QStringLiteral("Qtd.")},
         {QString(), Qt::AlignRight | Qt::AlignVCenter}});
    products.resize(700, 620);
    products.setRowHeight(46);
    products.show();
    std::vector<QString> log;
    const auto productRow = [&log](int i) {
        TableCell name = TableCell::plain(QStringLiteral("Produto %1").arg(i));
        // leading is a factory that makes this cell's widget, and leadingWidth reserves 40 pixels
        // for it before the text.
        name.leadingWidth = 40;
        name.leading = [i] {
            auto* picture = widgets::plainLabel(QStringLiteral("foto"));
            picture->setObjectName(QStringLiteral("picture%1").arg(i));
            return picture;
        };
        TableCell quantity = TableCell::plain(QString::number(i * 2));
        quantity.clicked = [&log, i] { log.push_back(QStringLiteral("quantity %1").arg(i)); };
        // adjust starts with no icon or tooltip; its text, ink and size are set after.
        CellButton adjust{QStringLiteral("adjust%1").arg(i), {}, {}, [&log, i] {
                              log.push_back(QStringLiteral("adjust %1").arg(i));
                          }};
        adjust.text = QStringLiteral("AJUSTE");
        adjust.ink = Qt::darkBlue;
        adjust.size = QSize(110, 38);
        return TableRow{{name, quantity, TableCell::withButtons({adjust})}};
    };
    products.setRows(12, productRow);
    products.setTotalsRow(TableRow{{TableCell::plain(QStringLiteral("TOTAL"))}, QColor(0xE0, 0xE0, 0xE0)});
    testsupport::saveScreenshot(&products, QStringLiteral("paginated_table_cell_widgets"));

    EXPECT_FALSE(products.view()->model()->headerData(0, Qt::Horizontal, Qt::DecorationRole).isNull());
    auto* adjust = products.findChild<QPushButton*>(QStringLiteral("adjust3"));
    ASSERT_NE(adjust, nullptr);
    EXPECT_EQ(adjust->text(), QStringLiteral("AJUSTE"));
    // The check uses >=, so the button may end wider than the 110 asked for.
    EXPECT_GE(adjust->width(), 110);
    QTest::mouseClick(adjust, Qt::LeftButton);

    QTableView* view = products.view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(4, 1)).center());
    // The button and the clickable text each run their own callback, in click order.
    EXPECT_EQ(log, (std::vector<QString>{QStringLiteral("adjust 3"), QStringLiteral("quantity 4")}));

    // The picture stands at the start of its cell, the name after it.
    auto* picture = products.findChild<QLabel*>(QStringLiteral("picture2"));
    ASSERT_NE(picture, nullptr);
    const QRect cell = view->visualRect(view->model()->index(2, 0));
    const QRect placed(picture->mapTo(view->viewport(), QPoint(0, 0)), picture->size());
    EXPECT_TRUE(cell.contains(placed)) << placed.x() << "," << placed.y();
    EXPECT_EQ(placed.width(), 40);
    // Starting within 20 pixels of the cell's left edge puts the picture before the name.
    EXPECT_LT(placed.left(), cell.left() + 20);

    // The totals row is drawn on its own colour; the pictures of a page leave with it.
    const QRect totals = view->visualRect(view->model()->index(products.shownRowCount(), 1));
    const QImage drawn = view->viewport()->grab().toImage();
    EXPECT_EQ(drawn.pixelColor(totals.center()), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(drawn.pixelColor(view->visualRect(view->model()->index(0, 1)).topRight() + QPoint(-2, 2)),
              QColor(Qt::white));
    // Page 1 holds rows 10 and 11, so picture2 leaves with page 0 and picture11 arrives.
    products.setPage(1);
    EXPECT_EQ(products.findChild<QLabel*>(QStringLiteral("picture2")), nullptr);
    EXPECT_NE(products.findChild<QLabel*>(QStringLiteral("picture11")), nullptr);
}

} // namespace

namespace {

TEST(PaginatedTableFitTest, InANarrowViewWrappingColumnsTakeMoreLinesAndBadgesStayWhole) {
    const QString longName = QStringLiteral("Maria Oliveira dos Santos Pereira");
    // Situação keeps default sizing, Cliente stretches and wraps, and Observação sizes to its
    // contents without wrapping. At 420 wide the long name cannot fit on one line.
    PaginatedTable table(
        QStringLiteral("narrow"),
        {{QStringLiteral("Situação")},
         {QStringLiteral("Cliente"), Qt::AlignLeft | Qt::AlignVCenter, PaginatedTable::Sizing::Stretch, 0, {},
          /*wraps=*/true},
         {QStringLiteral("Observação"), Qt::AlignLeft | Qt::AlignVCenter, PaginatedTable::Sizing::Contents}});
    table.setRowsPerPage(0);
    table.setRows(2, [&](int i) {
        return TableRow{{TableCell::badge(QStringLiteral("CANCELADA"), Qt::red),
                         TableCell::plain(i == 0 ? longName : QStringLiteral("Ana")),
                         TableCell::plain(longName)}};
    });
    table.resize(420, 300);
    table.show();
    // Processing events lets the table lay out at its shown size before anything is measured.
    QCoreApplication::processEvents();
    testsupport::saveScreenshot(&table, QStringLiteral("paginated_table_narrow"));

    // The badge keeps its width; the long name wraps whole in a taller row; the same text in a
    // column that does not wrap is cut, whole in its tool tip.
    QTableView* view = table.view();
    // sizeHintForColumn is public on QAbstractItemView but protected on QTableView, hence the
    // cast.
    EXPECT_GE(view->columnWidth(0), static_cast<const QAbstractItemView*>(view)->sizeHintForColumn(0));
    EXPECT_FALSE(table.cellIsCut(0, 0));
    EXPECT_FALSE(table.cellIsCut(0, 1));
    // Only row 0 has the long name in Cliente, so only row 0 grows. Row 1, holding "Ana", keeps
    // the default height.
    EXPECT_GT(view->rowHeight(0), PaginatedTable::kDefaultRowHeight);
    EXPECT_EQ(view->rowHeight(1), PaginatedTable::kDefaultRowHeight);
    EXPECT_TRUE(table.cellIsCut(0, 2));
    EXPECT_EQ(view->model()->index(0, 2).data(Qt::ToolTipRole).toString(), longName);
    // The three columns together stay within the viewport, so nothing scrolls sideways.
    const int used = view->columnWidth(0) + view->columnWidth(1) + view->columnWidth(2);
    EXPECT_LE(used, view->viewport()->width());

    // Wide enough, the stretching column shows the name on one line.
    table.resize(1200, 300);
    QCoreApplication::processEvents();
    EXPECT_FALSE(table.cellIsCut(0, 2));
    EXPECT_EQ(view->rowHeight(0), PaginatedTable::kDefaultRowHeight);
}

TEST(PaginatedTableFitTest, AHeadingWordTheRoomCannotHoldBreaksInsideRatherThanBeingCut) {
    // The badge keeps its width and the values stay whole: the headings' long words cannot.
    PaginatedTable table(QStringLiteral("crowded"), {{QStringLiteral("Status")},
                                                     {QStringLiteral("Profissional/Vendedor")},
                                                     {QStringLiteral("Desconto")}});
    table.setRowsPerPage(0);
    table.setRows(1, [](int) {
        return TableRow{{TableCell::badge(QStringLiteral("CANCELADA"), Qt::red),
                         TableCell::plain(QStringLiteral("Ana")), TableCell::plain(QStringLiteral("R$0.0"))}};
    });
    table.resize(300, 200);
    table.show();
    QCoreApplication::processEvents();
    testsupport::saveScreenshot(&table, QStringLiteral("paginated_table_crowded_headings"));

    for (int column = 0; column < 3; ++column) {
        EXPECT_FALSE(table.headingIsCut(column)) << column;
        EXPECT_FALSE(table.cellIsCut(0, column)) << column;
    }
    // A line break in the heading text from the model shows that the word was broken rather than
    // cut.
    const QString shown = table.view()->model()->headerData(1, Qt::Horizontal).toString();
    EXPECT_EQ(shown.count(QLatin1Char('\n')) > 0, true) << shown.toStdString();

    // With room for it, the heading shows as it is.
    table.resize(900, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(table.view()->model()->headerData(1, Qt::Horizontal).toString(),
              QStringLiteral("Profissional/Vendedor"));
}

} // namespace
