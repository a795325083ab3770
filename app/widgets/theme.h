#pragma once

#include <QColor>

class QApplication;

namespace widgets {

// The application's fixed look: the same light palette whatever the system's dark mode, the
// brand colours, and the pt_BR locale with Qt's Portuguese texts for standard controls.
class Theme final {
public:
    static QColor primary() { return QColor::fromRgba(0xFF00374B); }
    static QColor disabled() { return QColor::fromRgba(0xFF999999); }
    static QColor secondary() { return QColor::fromRgba(0xFF00A6C8); }
    static QColor success() { return QColor::fromRgba(0xFF2E7D32); }
    static QColor danger() { return QColor::fromRgba(0xFFD32F2F); }

    // Applies palette, style, fonts and locale to the whole application.
    static void apply(QApplication& app);
};

} // namespace widgets
