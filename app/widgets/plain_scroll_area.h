#pragma once

class QScrollArea;
class QString;

namespace widgets {

// A vertically scrolling area without a frame or a background of its own, over whatever holds it,
// whose content is as wide as the area (never a horizontal scroll bar).
QScrollArea* plainScrollArea(const QString& objectName);

} // namespace widgets
