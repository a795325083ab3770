#pragma once

#include <QString>

class QWidget;

namespace testsupport {

// Saves a PNG of `widget` as <build>/test-output/<name>.png (the folder comes from the
// QUORVEL_TEST_OUTPUT variable that CTest sets); returns the file written, empty on failure.
QString saveScreenshot(QWidget* widget, const QString& name);

} // namespace testsupport
