#include "platform/user_folders.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {
namespace {

QString ensured(const char* overrideVariable, QStandardPaths::StandardLocation location) {
    QString folder = qEnvironmentVariable(overrideVariable);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(location);
    QDir().mkpath(folder);
    return folder;
}

} // namespace

QString UserFolders::documents() {
    return ensured("QUORVEL_DOCUMENTS_DIR", QStandardPaths::DocumentsLocation);
}

QString UserFolders::applicationData() {
    return ensured("QUORVEL_APPDATA_DIR", QStandardPaths::AppDataLocation);
}

QString UserFolders::configuration() {
    return ensured("QUORVEL_CONFIG_DIR", QStandardPaths::AppConfigLocation);
}

} // namespace platform
