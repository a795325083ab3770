#include "core/fiscal/io_service.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QFile>

#include <filesystem>

namespace {

class IoServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("QUORVEL_APPDATA_DIR", QByteArray::fromStdString((m_folder.path() / "data").string()));
    }
    void TearDown() override { qunsetenv("QUORVEL_APPDATA_DIR"); }

    testsupport::TempFolder m_folder;
};

TEST_F(IoServiceTest, WritesUtf8TextIntoTheApplicationDataFolderReplacingAnOldFile) {
    const auto target = m_folder.path() / "data" / "sale_7_cfe.xml";
    ASSERT_TRUE(
        IoService::write(QStringLiteral("sale_7_cfe.xml"), QStringLiteral("an older, longer document")));
    std::filesystem::permissions(target, std::filesystem::perms(0644));

    const QString content = QString::fromUtf8("<CFe><xNome>JOÃO & CIA</xNome></CFe>");
    const auto path = IoService::write(QStringLiteral("sale_7_cfe.xml"), content);

    ASSERT_TRUE(path);
    EXPECT_EQ(path->toStdString(), target.string());
    // It names the consumer: the user's alone, even where an older file was readable by all.
    EXPECT_EQ(std::filesystem::status(target).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(testsupport::readFile(target), content.toUtf8().toStdString());
    EXPECT_EQ(IoService::read(QStringLiteral("sale_7_cfe.xml")), content);
    EXPECT_FALSE(IoService::read(QStringLiteral("sale_8_cfe.xml")));
}

TEST_F(IoServiceTest, RefusesNamesThatReachOutsideTheFolder) {
    for (const char* name : {"", "..", "../escape.xml", "sub/sale.xml", "sub\\sale.xml"})
        EXPECT_FALSE(IoService::write(QString::fromUtf8(name), QStringLiteral("x"))) << name;
    EXPECT_FALSE(std::filesystem::exists(m_folder.path() / "escape.xml"));
}

TEST_F(IoServiceTest, ReportsAFolderThatCannotBeWritten) {
    testsupport::writeFile(m_folder.path() / "blocker", "a file where the folder should be");
    qputenv("QUORVEL_APPDATA_DIR", QByteArray::fromStdString((m_folder.path() / "blocker").string()));
    EXPECT_FALSE(IoService::write(QStringLiteral("sale_1_cfe.xml"), QStringLiteral("x")));
}

} // namespace
