#include "support/screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace testsupport {

namespace {

// <output folder>/<name>.png, the folder made; empty when it cannot be.
QString outputFile(const QString& name) {
    QString folder = qEnvironmentVariable("QUORVEL_TEST_OUTPUT");
    if (folder.isEmpty())
        folder = QDir::current().filePath(QStringLiteral("test-output"));
    if (!QDir().mkpath(folder))
        return {};
    return QDir(folder).filePath(name + QStringLiteral(".png"));
}

} // namespace

QString saveScreenshot(QWidget* widget, const QString& name) {
    const QString file = outputFile(name);
    // Layouts follow text and size changes on the event loop; show them as they will be drawn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return !file.isEmpty() && widget->grab().save(file) ? file : QString();
}

QString saveScreenshot(const QImage& image, const QString& name) {
    const QString file = outputFile(name);
    return !file.isEmpty() && image.save(file) ? file : QString();
}

} // namespace testsupport
