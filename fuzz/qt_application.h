#pragma once

#include <QCoreApplication>

// The one Qt application object of a fuzz run, for the code under test that needs one.
inline void ensureQtApplication() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}
