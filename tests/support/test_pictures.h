#pragma once

#include <QColor>
#include <QSize>

#include <string>

namespace testsupport {

// The PNG bytes of a picture of one colour, for the stand-in to serve as an image.
std::string plainPng(QSize size, const QColor& colour);

} // namespace testsupport
