/*
 * Writes fiscal text as UTF-8 into the application data folder and returns the full path, or
 * nothing when the name is refused or the write fails.
 */
#include "services/io_service.h"

#include "platform/user_folders.h"

#include <QDebug>
#include <QSaveFile>

namespace {

// Keeps the name a single entry of that folder: it must not be empty, '.' or '..', and it must
// hold no slash or backslash.
bool isPlainFileName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

} // namespace

std::optional<QString> IoService::write(const QString& fileName, const QString& content) {
    if (!isPlainFileName(fileName)) {
        qWarning().noquote() << "Fiscal file name refused:" << fileName;
        return std::nullopt;
    }
    const QString path = platform::UserFolders::applicationData() + QLatin1Char('/') + fileName;
    qInfo().noquote() << path;
    QSaveFile file(path);
    const QByteArray bytes = content.toUtf8();
    // QSaveFile replaces the file only on commit, so a failed write leaves no partial file at the
    // path.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        qWarning().noquote() << "Fiscal file not written:" << path << file.errorString();
        return std::nullopt;
    }
    return path;
}
