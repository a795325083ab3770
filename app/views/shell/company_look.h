#pragma once

#include <QColor>
#include <QString>

namespace shell {

// The company's colours in the app bar.
class CompanyLook final {
public:
    // "#rrggbb" gives the opaque colour; anything else gives the application's primary colour.
    static QColor getPrimaryColor(const QString& primaryColor);
    // Black on colours whose relative luminance (WCAG 2.0, sRGB) is above 0.179, else white.
    static QColor detectLightOrDark(const QColor& background);
    static double relativeLuminance(const QColor& color);
};

} // namespace shell
