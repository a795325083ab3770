/*
 * Layout tests for the sales page across window widths. Each test builds a fresh page through
 * openPage, which opens a cashier only on its first call per fixture. Cart rows are added directly
 * through the static SalesPage::addRow, the layout is settled, and positions are compared in
 * window coordinates. Text fit is judged with each label's font metrics against its contents
 * rectangle, per line (whole) or per word and line (wholeWrapped). RunawayResizes watches a scroll
 * area's widget so a layout that keeps resizing fails after a bounded number of resizes.
 */
#include "app/navigator.h"
#include "app/views/sales/quick_pick_cards.h"
#include "app/views/sales/sales_page.h"
#include "app/widgets/label_fit.h"
#include "support/print_qstring.h"
#include "support/screen_fixture.h"
#include "support/screenshot.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <map>

namespace {

using namespace std::chrono_literals;
using sales::SalesPage;

// Counts the resizes a scroll area gives its widget. Past `kRunaway` it keeps them from the scroll
// area, which would answer each with another: a page that never settles fails its test instead of
// overflowing the stack.
class RunawayResizes final : public QObject {
public:
    // Resizes up to and including the 50th pass through. From the 51st on, each one is filtered
    // out.
    static constexpr int kRunaway = 50;

    // Requires the area to have a widget. The filter stops when this object is destroyed, so a
    // local instance covers only its own scope.
    explicit RunawayResizes(QScrollArea* area) { area->widget()->installEventFilter(this); }
    int count() const { return m_count; }

protected:
    // Every resize is counted, even the ones let through. Worked example: the 50th resize gives 50
    // > 50, false, and is delivered; the 51st gives true and is filtered.
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::Resize && ++m_count > kRunaway;
    }

private:
    int m_count = 0;
};

// How the sales page fits the window at its opening size (800 × 800) and at wider ones.
class SalesPageLayoutTest : public testsupport::ScreenFixture {
protected:
    // A new sales page in a window `width` wide, with an open cashier and its cards.
    SalesPage* openPage(int width) {
        // Height stays 800 for every width, so only the width changes between cases.
        window.resize(width, 800);
        // Tests call openPage once per width. The flag opens the cashier on the first call only.
        if (!cashierOpen) {
            openCashier();
            cashierOpen = true;
        }
        // Rebuilds the home page at its first tab, so the page is sized to the width just set
        // before it lays out.
        window.navigator().replaceAllWithHome(0);
        SalesPage* page = shownSalesPage();
        settle();
        return page;
    }
    QLabel* label(const QString& name) const { return find<QLabel>(name); }
    // The label's text takes no more than its width.
    static bool whole(const QLabel* label) {
        const QStringList lines = label->text().split(QLatin1Char('\n'));
        return std::all_of(lines.begin(), lines.end(), [&](const QString& line) {
            return label->fontMetrics().horizontalAdvance(line) <= label->contentsRect().width();
        });
    }
    // Each word of the label's text fits its width, and its lines its height.
    static bool wholeWrapped(const QLabel* label) {
        const QRect room = label->contentsRect();
        return widgets::wrapsWithin(label->fontMetrics(), label->text(), room.width(), room.height());
    }

    bool cashierOpen = false;
};

// At 800 and 1280 wide, the seven-digit code fits its column. The headings do not overlap. A long
// name is cut to at most two lines ending in an ellipsis, with the full name as tooltip, while a
// short name is shown as given with no tooltip.
TEST_F(SalesPageLayoutTest, TheCodeColumnFitsSevenDigitsAndALongNameEndsWithAnEllipsisAndATip) {
    const QString longName =
        QStringLiteral("Kit Tratamento Capilar Reconstrução Profunda com Queratina e Óleo de Argan 500ml");
    for (const int width : {800, 1280}) {
        openPage(width);
        // The fourth argument, 1234567, is the seven-digit code expected in the code column below.
        SalesPage::addRow(longName, 1, 89.9, 1234567, QStringLiteral("Product"), 0, 5, false);
        SalesPage::addRow(QStringLiteral("Escova"), 1, 45, 123456, QStringLiteral("Service"), 0, 0, false);
        settle();
        const std::string at = " at " + std::to_string(width);
        for (const char* code : {"cartRow0Code", "cartRow1Code"})
            EXPECT_TRUE(whole(label(QString::fromUtf8(code)))) << code << at;
        EXPECT_EQ(label(QStringLiteral("cartRow0Code"))->text(), QStringLiteral("1234567")) << at;

        // The headings keep apart: each ends before the next begins.
        auto headings = find<QWidget>(QStringLiteral("cartTable"))->findChildren<QLabel*>();
        headings.erase(std::remove_if(headings.begin(), headings.end(),
                                      [](QLabel* heading) { return !heading->objectName().isEmpty(); }),
                       headings.end());
        // Sorted left to right, so each heading is compared with its right-hand neighbour.
        std::sort(headings.begin(), headings.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
        for (int i = 0; i + 1 < headings.size(); ++i) {
            const QLabel* heading = headings[i];
            // Empty headings have no text to overlap. Centred headings do not start their text at
            // x(), so the advance-from-x test does not apply to them.
            if (heading->text().isEmpty() || heading->alignment() & Qt::AlignHCenter)
                continue;
            EXPECT_LT(heading->x() + heading->fontMetrics().horizontalAdvance(heading->text()),
                      headings[i + 1]->x())
                << heading->text().toStdString() << at;
        }

        QLabel* name = label(QStringLiteral("cartRow0Name"));
        EXPECT_TRUE(whole(name)) << at;
        // At most one newline means the name takes at most two lines.
        EXPECT_LE(name->text().count(QLatin1Char('\n')), 1) << at;
        EXPECT_TRUE(name->text().endsWith(QStringLiteral("…"))) << name->text().toStdString() << at;
        EXPECT_EQ(name->toolTip(), longName) << at;
        EXPECT_EQ(label(QStringLiteral("cartRow1Name"))->text(), QStringLiteral("Escova")) << at;
        EXPECT_EQ(label(QStringLiteral("cartRow1Name"))->toolTip(), QString()) << at;
        testsupport::saveScreenshot(&window, QStringLiteral("sales_page_cart_codes_%1").arg(width));
    }
}

// Each added row is scrolled into view. Re-adding an existing item merges into its row and scrolls
// back up to it.
TEST_F(SalesPageLayoutTest, TheCartScrollsToTheRowJustAddedOrAddedTo) {
    openPage(800);
    // The viewport is the parent of cartBody. A row is in sight only when its whole rectangle lies
    // inside it.
    const QWidget* viewport = find<QWidget>(QStringLiteral("cartBody"))->parentWidget();
    const auto inSight = [&](int row) {
        return rectInWindow(*viewport).contains(
            rectInWindow(*find<QWidget>(QStringLiteral("cartRow%1").arg(row))));
    };
    for (int id = 1; id <= 6; ++id) {
        SalesPage::addRow(QStringLiteral("Item %1").arg(id), 1, 10, id, QStringLiteral("Service"), 0, 0,
                          false);
        settle();
        EXPECT_TRUE(inSight(id - 1)) << "added " << id;
    }
    EXPECT_FALSE(inSight(0)); // the window holds three rows
    testsupport::saveScreenshot(&window, QStringLiteral("sales_page_cart_scrolled_to_new_row"));
    // Same name, id 1 and type as the first row, so it merges into row 0, making quantity 2.0, and
    // the cart scrolls back to that row.
    SalesPage::addRow(QStringLiteral("Item 1"), 1, 10, 1, QStringLiteral("Service"), 0, 0, false);
    settle();
    EXPECT_TRUE(inSight(0));
    EXPECT_EQ(label(QStringLiteral("cartRow0Quantity"))->text(), QStringLiteral("2.0"));
}

// The scroll bar appears only when rows overflow. After every addition, each heading keeps the
// left edge of its column's cell, so the scroll bar's arrival does not shift headings against
// cells.
TEST_F(SalesPageLayoutTest, TheCartScrollsOnlyWhenItsLinesOverflowAndItsHeadingsStayOverTheirCells) {
    openPage(800);
    const QScrollBar* scrollBar =
        find<QWidget>(QStringLiteral("cartTable"))->findChild<QScrollArea*>()->verticalScrollBar();
    // Returns the first label in the table with exactly this text. All four titles must exist,
    // since the result is dereferenced without a null check.
    const auto heading = [&](const QString& text) {
        for (QLabel* each : find<QWidget>(QStringLiteral("cartTable"))->findChildren<QLabel*>())
            if (each->text() == text)
                return each;
        return static_cast<QLabel*>(nullptr);
    };
    EXPECT_FALSE(scrollBar->isVisible()) << "empty";
    for (int id = 1; id <= 3; ++id) {
        SalesPage::addRow(QStringLiteral("Item %1").arg(id), 1, 10, id, QStringLiteral("Service"), 0, 0,
                          false);
        settle();
        // The window holds a little less than three lines: the third brings the scroll bar.
        EXPECT_EQ(scrollBar->isVisible(), id == 3) << id << " lines";
        const QString row = QStringLiteral("cartRow%1").arg(id - 1);
        // Pairs each heading's text with the suffix of the cell in the row just added, such as
        // "Cód" with cartRowNCode.
        for (const auto& [title, cell] : {std::pair{"Cód", "Code"}, std::pair{"Preço", "Price"},
                                          std::pair{"Desc.", "Discount"}, std::pair{"Subtotal", "Subtotal"}})
            EXPECT_EQ(rectInWindow(*heading(QString::fromUtf8(title))).left(),
                      rectInWindow(*label(row + QString::fromUtf8(cell))).left())
                << title << " with " << id << " lines";
        if (id == 1)
            testsupport::saveScreenshot(&window, QStringLiteral("sales_page_cart_one_line_800"));
    }
    testsupport::saveScreenshot(&window, QStringLiteral("sales_page_cart_overflowing_800"));
}

// A total of 999.999,99 shows whole at every width, in its amount label and in the row's price and
// subtotal. The caption wraps within its own space and ends before the total begins.
TEST_F(SalesPageLayoutTest, AmountsShowWholeAndTheirCaptionsGiveWay) {
    for (const int width : {800, 1000, 1150, 1280, 1600}) {
        openPage(width);
        SalesPage::addRow(QStringLiteral("Pacote anual"), 1, 999999.99, 77, QStringLiteral("Service"), 0, 0,
                          false);
        settle();
        const std::string at = " at " + std::to_string(width);
        QLabel* total = label(QStringLiteral("totalValue"));
        // The currency sign and the amount are joined by a no-break space (U+00A0), so they are
        // never split across lines.
        EXPECT_EQ(total->text(), QStringLiteral("R$") + QChar(0x00A0) + QStringLiteral("999.999,99")) << at;
        for (const char* name :
             {"totalValue", "subtotalValue", "discountValue", "cartRow0Price", "cartRow0Subtotal"})
            EXPECT_TRUE(whole(label(QString::fromUtf8(name)))) << name << at;
        EXPECT_TRUE(wholeWrapped(label(QStringLiteral("totalCaption")))) << at;
        EXPECT_LE(rectInWindow(*label(QStringLiteral("totalCaption"))).right(), rectInWindow(*total).left())
            << at;
        testsupport::saveScreenshot(&window, QStringLiteral("sales_page_total_999999_%1").arg(width));
    }
}

// Runs seven times, giving the event loop 0 to 6 passes between new lists and the widening, so
// every stage of the card rebuild meets a resize. Each run uses a fresh page.
TEST_F(SalesPageLayoutTest, WideningTheWindowWhileNewCardsAreBeingLaidOutSettles) {
    // New lists rebuild the rows of five, whose widths and the page's scroll bar take a few passes
    // of the event loop to follow the window. After each of those passes the window widens enough
    // to put the panel beside the cart, and the page settles: its scroll area asks the content's
    // height with and without its scroll bar, and must get the same answer whatever width the
    // cards had last.
    for (int passes = 0; passes <= 6; ++passes) {
        SalesPage* page = openPage(800);
        const auto tile = [&] { return page->findChild<QWidget*>(QStringLiteral("productSearchTile")); };
        // The product search tile appears only once the lists have loaded, so the page is ready
        // for the new lists only after it exists.
        ASSERT_TRUE(testsupport::waitUntil([&] { return tile() != nullptr; }));
        settle();
        // The first product is appended again, so the lists passed to display differ from those
        // shown and the rows are rebuilt.
        QList<Product> products = page->state().cardProducts;
        products.append(products.front());
        page->findChild<sales::QuickPickCards*>()->display(products, page->state().cardServices, QString());
        for (int pass = 0; pass < passes; ++pass)
            QCoreApplication::processEvents();
        auto* scroll = page->findChild<QScrollArea*>();
        // Made after the event-loop passes and before the resize, so it counts only resizes caused
        // by the widening.
        RunawayResizes resizes(scroll);
        window.resize(1280, 800);
        QCoreApplication::processEvents();
        // More than 50 resizes means the scroll area and its content kept answering each other and
        // never settled.
        EXPECT_LE(resizes.count(), RunawayResizes::kRunaway) << "after " << passes << " passes";

        settle();
        const QWidget* lastCard = page->findChild<QWidget*>(QStringLiteral("productCard4"));
        // At 1280 wide, the fifth product card and the product search tile start at the same
        // height, meaning the tile sits in the card row and has not been pushed to a row of its
        // own.
        EXPECT_EQ(rectInWindow(*tile()).top(), rectInWindow(*lastCard).top())
            << "after " << passes << " passes";
        EXPECT_FALSE(scroll->verticalScrollBar()->isVisible()) << "after " << passes << " passes";
    }
    testsupport::saveScreenshot(&window, QStringLiteral("sales_page_widened_while_cards_settle"));
}

// Widths from the opening size up to 1920, shared by the two tests below.
constexpr int kWidths[] = {800, 1000, 1150, 1280, 1600, 1920};

// While the first product page is held, the area shows exactly two rows of five visible
// placeholders at every width.
TEST_F(SalesPageLayoutTest, TheEmptyQuickPickAreaShowsTwoRowsOfFivePlaceholdersAtEveryWidth) {
    // The product list is on its way: the area has its loading look.
    const std::string firstProductsPage = "/private/v1/products/list?paginates_per=11&page=1";
    openCashier();
    for (const int width : kWidths) {
        window.resize(width, 800);
        // Holding this request before the page is built keeps the product list unanswered for the
        // whole iteration, until release at its end.
        session.backend().hold(firstProductsPage);
        window.navigator().replaceAllWithHome(0);
        // Waits until the list was requested and placeholders were built, so the count below
        // measures the loading layout and not an empty area.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            return !session.requestsTo("/private/v1/products/list").empty() &&
                   find<QWidget>(QStringLiteral("placeholderCard"));
        }));
        // The held request is named to settle, since it cannot finish before release.
        settle({firstProductsPage});
        // Maps each row's top to the number of visible placeholders in it. Hidden placeholders are
        // skipped, so only what the operator sees is counted.
        std::map<int, int> cardsPerRow;
        for (QWidget* card : find<QWidget>(QStringLiteral("quickPickCards"))
                                 ->findChildren<QWidget*>(QStringLiteral("placeholderCard")))
            if (card->isVisible())
                ++cardsPerRow[rectInWindow(*card).top()];
        EXPECT_EQ(cardsPerRow.size(), 2U) << width;
        for (const auto& [top, cards] : cardsPerRow)
            EXPECT_EQ(cards, 5) << width;
        testsupport::saveScreenshot(&window, QStringLiteral("sales_page_cards_loading_%1").arg(width));
        // Released so the page can finish and the next width holds the request anew.
        session.backend().release(firstProductsPage);
    }
}

// The words of both search tiles fit each tile's width and lie inside the tile at every width.
TEST_F(SalesPageLayoutTest, TheSearchTilesShowTheirWordsWholeAtEveryWidth) {
    for (const int width : kWidths) {
        openPage(width);
        for (const char* name : {"serviceSearchTile", "productSearchTile"}) {
            const QWidget* tile = find<QWidget>(QString::fromUtf8(name));
            ASSERT_NE(tile, nullptr) << name;
            for (const QLabel* words : tile->findChildren<QLabel*>()) {
                if (words->text().isEmpty())
                    continue; // the icon
                EXPECT_TRUE(whole(words)) << name << " at " << width;
                EXPECT_TRUE(rectInWindow(*tile).contains(rectInWindow(*words))) << name << " at " << width;
            }
        }
        testsupport::saveScreenshot(&window, QStringLiteral("sales_page_cards_%1").arg(width));
    }
}

} // namespace
