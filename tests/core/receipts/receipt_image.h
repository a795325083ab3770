#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace testsupport {

// Draws receipt bytes as an 80 mm print (576 dots wide, 12 dots a character) for a person to
// look at: texts at their ESC $ positions (a lone text at position 0 follows the justification),
// bold and double width, QR codes as a box with their content, the cut as a dashed line.
// Needs a QGuiApplication for fonts.
QImage renderReceipt(const QByteArray& bytes);

// Saves the image as <test output>/<name>.png; returns the file, empty on failure.
QString saveReceiptImage(const QImage& image, const QString& name);

} // namespace testsupport
