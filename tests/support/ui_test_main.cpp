/*
 * Entry point of the widget tests: an offscreen platform, a Brazilian Portuguese default locale,
 * an application-wide event filter, then every Google Test case.
 */
#include "support/plain_labels_guard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv) {
    // Widget tests never need a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    app.installEventFilter(new testsupport::PlainLabelsGuard(&app));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
