#include "platform/user_folders.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QDir>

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

} // namespace
