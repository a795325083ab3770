#include "platform/user_folders.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QDir>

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

} // namespace
