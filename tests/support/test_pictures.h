#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

#include <string>

namespace testsupport {

// The PNG bytes of `picture`, for the stand-in to serve as an image.
std::string pngBytes(const QImage& picture);

// The PNG bytes of a picture of one colour.
std::string plainPng(QSize size, const QColor& colour);

} // namespace testsupport
