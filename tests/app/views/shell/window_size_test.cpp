// Every body of the home page at the size the window opens with: nothing needs scrolling
// sideways and every button showing lies inside the window.
#include "app/navigator.h"
#include "support/screen_fixture.h"
#include "support/screenshot.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QScrollBar>

namespace {

using testsupport::waitUntil;

class WindowSizeTest : public testsupport::ScreenFixture {
protected:
    WindowSizeTest() { window.resize(800, 800); }

    // Waits until the page has asked for what it shows and the answers have arrived.
    void settle() {
        std::size_t asked = 0;
        do {
            asked = session.requestsTo("/").size();
            waitUntil([] { return false; }, std::chrono::milliseconds(300));
        } while (session.requestsTo("/").size() != asked);
    }
};

TEST_F(WindowSizeTest, EveryBodyFitsTheWindowItOpensIn) {
    openCashier();
    const char* names[] = {"sales",     "history",  "customers",
                           "schedule",  "entries",  "cashiers",
                           "materials", "products", "sales_per_professional"};
    for (int body = 0; body < 9; ++body) {
        SCOPED_TRACE(names[body]);
        window.navigator().replaceAllWithHome(body);
        settle();
        testsupport::saveScreenshot(&window,
                                    QStringLiteral("window_800_%1").arg(QString::fromLatin1(names[body])));
        QWidget* page = window.navigator().currentPage();
        ASSERT_NE(page, nullptr);
        for (auto* area : page->findChildren<QAbstractScrollArea*>()) {
            if (area->isVisible()) {
                EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << area->objectName().toStdString();
            }
        }
        for (auto* button : page->findChildren<QAbstractButton*>()) {
            if (!button->isVisible())
                continue;
            const QRect shown(button->mapTo(&window, QPoint(0, 0)), button->size());
            EXPECT_GE(shown.left(), 0) << button->objectName().toStdString();
            EXPECT_LE(shown.right(), window.width()) << button->objectName().toStdString();
        }
    }
}

} // namespace
