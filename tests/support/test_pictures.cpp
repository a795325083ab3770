#include "support/test_pictures.h"

#include <QBuffer>
#include <QImage>

namespace testsupport {

std::string plainPng(QSize size, const QColor& colour) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png.toStdString();
}

} // namespace testsupport
