#include "platform/user_folders.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStandardPaths>

#include <sys/stat.h>

#include <filesystem>

namespace {

TEST(UserFoldersTest, EnvironmentMovesAndCreatesEachFolder) {
    testsupport::TempFolder temp;
    const QString base = QString::fromStdString(temp.path().string());
    const QString docs = base + QStringLiteral("/docs/nested");
    const QString data = base + QStringLiteral("/data");
    qputenv("QUORVEL_DOCUMENTS_DIR", docs.toUtf8());
    qputenv("QUORVEL_APPDATA_DIR", data.toUtf8());

    EXPECT_EQ(platform::UserFolders::documents(), docs);
    EXPECT_EQ(platform::UserFolders::applicationData(), data);
    EXPECT_TRUE(QDir(docs).exists());
    EXPECT_TRUE(QDir(data).exists());

    qunsetenv("QUORVEL_DOCUMENTS_DIR");
    qunsetenv("QUORVEL_APPDATA_DIR");
    EXPECT_NE(platform::UserFolders::documents(), docs);
}

// What the application keeps is the user's alone: under the usual umask 022, each folder it
// creates, and every missing one above, is private; a folder that was there keeps its mode.
TEST(UserFoldersTest, FoldersItCreatesArePrivateToTheUser) {
    testsupport::TempFolder temp;
    const std::filesystem::path shared = temp.path() / "shared";
    std::filesystem::create_directory(shared);
    std::filesystem::permissions(shared, std::filesystem::perms(0755));
    struct Umask {
        const mode_t previous = ::umask(022);
        ~Umask() { ::umask(previous); }
    } usual;
    const struct {
        const char* variable;
        QString (*folder)();
    } folders[] = {{"QUORVEL_DOCUMENTS_DIR", platform::UserFolders::documents},
                   {"QUORVEL_APPDATA_DIR", platform::UserFolders::applicationData},
                   {"QUORVEL_CONFIG_DIR", platform::UserFolders::configuration}};
    for (const auto& each : folders) {
        SCOPED_TRACE(each.variable);
        const std::filesystem::path created = shared / each.variable / "quorvel";
        qputenv(each.variable, QByteArray::fromStdString(created.string()));
        EXPECT_EQ(each.folder().toStdString(), created.string());
        qunsetenv(each.variable);
        for (const std::filesystem::path& folder : {created.parent_path(), created})
            EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms::owner_all)
                << folder;
    }
    EXPECT_EQ(std::filesystem::status(shared).permissions(), std::filesystem::perms(0755));
}

// Folders made by an earlier version with the umask's modes are made private again at start-up:
// the application's own, at their usual places. The user's Documents folder, a folder chosen
// through the environment, and a link are left as they are.
TEST(UserFoldersTest, TheApplicationsOwnFoldersAreMadePrivateAgain) {
    testsupport::TempFolder temp;
    const std::filesystem::path chosen = temp.path() / "chosen";
    const std::filesystem::path documents = temp.path() / "Documents";
    std::filesystem::create_directories(chosen);
    std::filesystem::create_directories(documents);
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((temp.path() / "data").string()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((temp.path() / "config").string()));
    qputenv("QUORVEL_DOCUMENTS_DIR", QByteArray::fromStdString(documents.string()));
    const std::filesystem::path data =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
    const std::filesystem::path config =
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdString();
    ASSERT_EQ(data.string().rfind(temp.path().string(), 0), 0U) << data;
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(config);
    const auto shared = std::filesystem::perms(0755);
    for (const std::filesystem::path& folder : {data, config, chosen, documents})
        std::filesystem::permissions(folder, shared);

    platform::UserFolders::restrictOwnFolders();
    for (const std::filesystem::path& folder : {data, config})
        EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms::owner_all) << folder;
    EXPECT_EQ(std::filesystem::status(documents).permissions(), shared);

    // Chosen through the environment: the user's folder, whoever made it.
    std::filesystem::permissions(data, shared);
    qputenv("QUORVEL_APPDATA_DIR", QByteArray::fromStdString(chosen.string()));
    platform::UserFolders::restrictOwnFolders();
    EXPECT_EQ(std::filesystem::status(data).permissions(), shared);
    EXPECT_EQ(std::filesystem::status(chosen).permissions(), shared);
    qunsetenv("QUORVEL_APPDATA_DIR");

    // A link in the folder's place is not followed.
    std::filesystem::remove(data);
    std::filesystem::create_directory_symlink(chosen, data);
    platform::UserFolders::restrictOwnFolders();
    EXPECT_EQ(std::filesystem::status(chosen).permissions(), shared);

    for (const char* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "QUORVEL_DOCUMENTS_DIR"})
        qunsetenv(variable);
}

} // namespace
