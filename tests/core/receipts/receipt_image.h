#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace testsupport {

// Draws receipt bytes as the fake printer's preview draws them: 80 mm paper, texts at their
// positions in their size and weight, QR codes as symbols a reader reads, the cut as a dashed
// line. Needs a QGuiApplication for fonts.
QImage renderReceipt(const QByteArray& bytes);

// Saves the image as <test output>/<name>.png; returns the file, empty on failure.
QString saveReceiptImage(const QImage& image, const QString& name);

} // namespace testsupport
