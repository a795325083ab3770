/*
 * Resolves the application's folders, each from its override environment variable or else Qt's
 * writable standard location, and creates it private to the user when missing. A folder that
 * cannot be created is only logged, so the path is returned anyway. restrictOwnFolders tightens
 * the two folders at their standard places and leaves overridden ones alone.
 */
#include "platform/user_folders.h"

#include "platform/native_path.h"
#include "platform/private_file.h"

#include <QLoggingCategory>
#include <QStandardPaths>

#include <utility>

namespace platform {
namespace {

Q_LOGGING_CATEGORY(lcFolders, "quorvel.folders")

constexpr const char* kDocumentsVariable = "QUORVEL_DOCUMENTS_DIR";
constexpr const char* kAppDataVariable = "QUORVEL_APPDATA_DIR";
constexpr const char* kConfigVariable = "QUORVEL_CONFIG_DIR";

// An empty or unset variable counts as no override. createPrivateFolder returns an empty text on
// success, otherwise the reason, which is logged.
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

void UserFolders::restrictOwnFolders() {
    const std::pair<const char*, QStandardPaths::StandardLocation> ownFolders[] = {
        {kAppDataVariable, QStandardPaths::AppDataLocation},
        {kConfigVariable, QStandardPaths::AppConfigLocation}};
    for (const auto& [overrideVariable, location] : ownFolders) {
        if (!qEnvironmentVariable(overrideVariable).isEmpty())
            continue;
        // Only the standard place is restricted, never a folder an override names. A failure
        // leaves the folder as it was and is only logged.
        const std::string left = restrictToUser(nativePath(QStandardPaths::writableLocation(location)));
        if (!left.empty())
            qCWarning(lcFolders).noquote() << "Folder not made private:" << QString::fromStdString(left);
    }
}

QString UserFolders::documents() {
    return ensured(kDocumentsVariable, QStandardPaths::DocumentsLocation);
}

QString UserFolders::applicationData() {
    return ensured(kAppDataVariable, QStandardPaths::AppDataLocation);
}

QString UserFolders::configuration() {
    return ensured(kConfigVariable, QStandardPaths::AppConfigLocation);
}

} // namespace platform
