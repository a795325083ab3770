/*
 * Encodes pictures as PNG bytes in memory and returns them as a std::string. plainPng fills an
 * image with one colour first.
 */
#include "support/test_pictures.h"

#include <QBuffer>

namespace testsupport {

std::string pngBytes(const QImage& picture) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png.toStdString();
}

std::string plainPng(QSize size, const QColor& colour) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return pngBytes(picture);
}

} // namespace testsupport
