// Every body of the home page at the size the window opens with and wider: nothing needs
// scrolling sideways, no table heading or cell is cut, every button showing lies inside the
// window, no button or field lies over another, and no page is squeezed below the width it needs. The window
// never gets narrower than it opens.
#include "app/navigator.h"
#include "app/widgets/paginated_table.h"
#include "support/screen_fixture.h"
#include "support/screenshot.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

namespace {

constexpr int kOpeningWidth = 800;

class WindowSizeTest : public testsupport::ScreenFixture {
protected:
    WindowSizeTest() { window.resize(kOpeningWidth, 800); }

    // What the operator presses or types into.
    static bool isControl(QObject* widget) {
        return qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
               qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSpinBox*>(widget) ||
               qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QTextEdit*>(widget);
    }

    void expectNothingCutOrOverlapping(QWidget& page) {
        EXPECT_LE(page.minimumSizeHint().width(), page.width()) << "the page is squeezed";
        for (auto* area : page.findChildren<QAbstractScrollArea*>()) {
            if (area->isVisible()) {
                EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << area->objectName().toStdString();
            }
        }
        for (auto* table : page.findChildren<widgets::PaginatedTable*>()) {
            const int columns = table->view()->model()->columnCount();
            for (int column = 0; column < columns; ++column)
                EXPECT_FALSE(table->headingIsCut(column))
                    << table->objectName().toStdString() << " heading "
                    << table->view()->model()->headerData(column, Qt::Horizontal).toString().toStdString();
            for (int row = 0; row < table->shownRowCount(); ++row)
                for (int column = 0; column < columns; ++column)
                    EXPECT_FALSE(table->cellIsCut(row, column))
                        << table->objectName().toStdString() << " " << table->cellText(row, column).toStdString();
        }
        QList<QWidget*> controls;
        for (QWidget* widget : page.findChildren<QWidget*>())
            if (widget->isVisible() && isControl(widget))
                controls << widget;
        for (QWidget* control : controls) {
            const QRect shown = rectInWindow(*control);
            EXPECT_GE(shown.left(), 0) << control->objectName().toStdString();
            EXPECT_LE(shown.right(), window.width()) << control->objectName().toStdString();
        }
        for (int i = 0; i < controls.size(); ++i)
            for (int j = i + 1; j < controls.size(); ++j) {
                QWidget* one = controls[i];
                QWidget* other = controls[j];
                // A combo box's own field, a spin box's editor: parts of one control.
                if (one->isAncestorOf(other) || other->isAncestorOf(one))
                    continue;
                EXPECT_FALSE(rectInWindow(*one).intersects(rectInWindow(*other)))
                    << one->objectName().toStdString() << " lies over " << other->objectName().toStdString();
            }
    }

    // Beside a search field, a date filter or the calendar's buttons, a page's title has room for
    // one line once the window is wider than it opens: it takes two only where it must.
    static void expectTitleOnOneLine(QWidget& page) {
        static const QRegularExpression titleName(QStringLiteral("Title$"));
        for (QLabel* title : page.findChildren<QLabel*>(titleName)) {
            if (title->isVisible() && title->wordWrap()) {
                EXPECT_LT(title->height(), 2 * title->fontMetrics().lineSpacing())
                    << title->text().toStdString() << " takes two lines, " << title->width() << " wide";
            }
        }
    }
};

TEST_F(WindowSizeTest, EveryBodyFitsTheWindowAtItsOpeningWidthAndWider) {
    // Rows to lay out: a day's sales, of a customer and at the counter, and found customers.
    const qint64 cashier = openCashier();
    addSale(cashier, "2024-05-17T10:15:00.000-03:00",
            {{"customer", {{"id", 1}, {"short_name", "Maria Oliveira dos Santos"}}}, {"authorization_xml", "<CFe/>"}});
    addSale(cashier, "2024-05-17T11:40:00.000-03:00");
    const int customersBody = 2;
    const char* names[] = {"sales",     "history",  "customers",
                           "schedule",  "entries",  "cashiers",
                           "materials", "products", "sales_per_professional"};
    for (const int width : {kOpeningWidth, 1024, 1920}) {
        window.resize(width, 800);
        for (int body = 0; body < 9; ++body) {
            SCOPED_TRACE(std::string(names[body]) + " at " + std::to_string(width));
            window.navigator().replaceAllWithHome(body);
            if (body == customersBody)
                QTest::keyClicks(find<QLineEdit>(QStringLiteral("customerSearch")), QStringLiteral("Ma"));
            settle();
            if (width == kOpeningWidth)
                testsupport::saveScreenshot(&window,
                                            QStringLiteral("window_800_%1").arg(QString::fromLatin1(names[body])));
            QWidget* page = window.navigator().currentPage();
            ASSERT_NE(page, nullptr);
            expectNothingCutOrOverlapping(*page);
            if (width > kOpeningWidth)
                expectTitleOnOneLine(*page);
        }
    }
}

TEST_F(WindowSizeTest, TheWindowIsNeverNarrowerThanItOpens) {
    window.resize(kOpeningWidth / 2, 800);
    EXPECT_EQ(window.width(), kOpeningWidth);
}

} // namespace
