/*
 * Turns the company's "#rrggbb" setting into an opaque colour and picks black or white text for it
 * by WCAG relative luminance.
 */
#include "app/views/shell/company_look.h"

#include "app/widgets/theme.h"

#include <QRegularExpression>

#include <cmath>

namespace shell {

QColor CompanyLook::getPrimaryColor(const QString& primaryColor) {
    static const QRegularExpression form(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    if (!form.match(primaryColor).hasMatch())
        return widgets::Theme::primary();
    // The six hex digits are ORed with a full alpha byte, so "#1A2B3C" becomes 0xFF1A2B3C.
    return QColor::fromRgba(0xFF000000U | primaryColor.mid(1).toUInt(nullptr, 16));
}

double CompanyLook::relativeLuminance(const QColor& color) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.red()) + 0.7152 * linear(color.green()) + 0.0722 * linear(color.blue());
}

QColor CompanyLook::detectLightOrDark(const QColor& background) {
    // For example, mid grey 128 gives c ≈ 0.502, linear ≈ 0.216, above 0.179, so the text is
    // black.
    return relativeLuminance(background) > 0.179 ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace shell
