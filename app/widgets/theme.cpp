/*
 * apply sets the application's name, the Fusion style with a fixed light palette, Brazilian
 * Portuguese as the default locale, and Qt's own translations for that locale when they load. The
 * palette takes its highlight, link and disabled colours from Theme.
 */
#include "app/widgets/theme.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPalette>
#include <QStyleFactory>
#include <QTranslator>

namespace widgets {
namespace {

QPalette lightPalette() {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0xF5, 0xF6, 0xF8));
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(0xEE, 0xF1, 0xF4));
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Button, Qt::white);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Highlight, Theme::primary());
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, Qt::white);
    palette.setColor(QPalette::ToolTipText, Qt::black);
    palette.setColor(QPalette::Link, Theme::secondary());
    // Only the disabled group of these three text roles is changed; the other groups keep the
    // colours set above.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, Theme::disabled());
    return palette;
}

} // namespace

void Theme::apply(QApplication& app) {
    app.setApplicationName(QStringLiteral("Quorvel"));
    app.setApplicationDisplayName(QStringLiteral("Quorvel"));
    // Fusion draws every control from our palette, so the system's dark mode changes nothing.
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setPalette(lightPalette());

    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brazil);
    // Parented to the application so it lives as long as the application does; when loading fails
    // it is kept but not installed.
    auto* translator = new QTranslator(&app);
    if (translator->load(brazil, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
}

} // namespace widgets
