#pragma once

#include <QString>

class QImage;
class QWidget;

namespace testsupport {

// Saves a PNG of `widget` as <build>/test-output/<name>.png (the folder comes from the
// QUORVEL_TEST_OUTPUT variable that CTest sets); returns the file written, empty on failure.
QString saveScreenshot(QWidget* widget, const QString& name);
// The same for an image already taken of a window.
QString saveScreenshot(const QImage& image, const QString& name);

} // namespace testsupport
