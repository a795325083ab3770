#include "platform/user_folders.h"

#include "platform/native_path.h"
#include "platform/private_file.h"

#include <QLoggingCategory>
#include <QStandardPaths>

namespace platform {
namespace {

Q_LOGGING_CATEGORY(lcFolders, "quorvel.folders")

QString ensured(const char* overrideVariable, QStandardPaths::StandardLocation location) {
    QString folder = qEnvironmentVariable(overrideVariable);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(location);
    // What the application keeps there (the consumer's name and CPF in fiscal files, the session)
    // is the operator's alone.
    const std::string refused = createPrivateFolder(nativePath(folder));
    if (!refused.empty())
        qCWarning(lcFolders).noquote() << "Folder not created:" << QString::fromStdString(refused);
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
