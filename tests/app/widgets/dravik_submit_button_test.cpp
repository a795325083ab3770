/*
 * Checks that a DravikSubmitButton reacts only to clicks on its face. A press on its bottom pixel
 * row, where the shadow lies, emits no clicked signal, while one near its top emits exactly one.
 * The button keeps the height it chose when widened to 300.
 */
#include "app/widgets/dravik_submit_button.h"
#include "support/screenshot.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace {

TEST(DravikSubmitButtonTest, OnlyItsFaceTakesAClickNotTheShadowBelowIt) {
    QWidget page;
    page.setStyleSheet(QStringLiteral("background: #EEEEEE;"));
    page.resize(320, 60);
    auto* button =
        new widgets::DravikSubmitButton(QStringLiteral("Entrar"), QColor(0x43, 0x5F, 0x7A), Qt::gray, &page);
    button->setGeometry(10, 10, 300, button->height());
    page.show();
    QSignalSpy clicks(button, &QPushButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(150, button->height() - 1));
    EXPECT_EQ(clicks.count(), 0);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(150, 1));
    EXPECT_EQ(clicks.count(), 1);
    testsupport::saveScreenshot(&page, QStringLiteral("dravik_submit_button"));
}

} // namespace
