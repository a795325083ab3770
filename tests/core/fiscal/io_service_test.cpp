#include "core/fiscal/io_service.h"

#include "core/fiscal/kept_cancellation.h"
#include "core/fiscal/kept_cfe.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QFile>

#include <filesystem>
#include <functional>

#include <sys/stat.h>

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
    ASSERT_FALSE(
        IoService::keep(QStringLiteral("sale_7_cfe.xml"), QStringLiteral("an older, longer document")));
    std::filesystem::permissions(target, std::filesystem::perms(0644));

    const QString content = QString::fromUtf8("<CFe><xNome>JOÃO & CIA</xNome></CFe>");
    ASSERT_FALSE(IoService::keep(QStringLiteral("sale_7_cfe.xml"), content));

    // It names the consumer: the user's alone, even where an older file was readable by all.
    EXPECT_EQ(std::filesystem::status(target).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(testsupport::readFile(target), content.toUtf8().toStdString());
    EXPECT_EQ(IoService::read(QStringLiteral("sale_7_cfe.xml")), content);
    EXPECT_FALSE(IoService::read(QStringLiteral("sale_8_cfe.xml")));
}

// What lies at a fiscal file's name is read only when it is a regular file of a document's size:
// the read ends at once whatever was put there.
TEST_F(IoServiceTest, ReadsAFiscalFileOnlyAsARegularFileOfADocumentsSize) {
    const std::filesystem::path data = m_folder.path() / "data";
    std::filesystem::create_directories(data);
    const std::string document(1 << 20, 'x');
    testsupport::writeFile(data / "sale_1_cfe.xml", document);
    testsupport::writeFile(m_folder.path() / "elsewhere.xml", "<CFe/>");
    std::filesystem::create_symlink(m_folder.path() / "elsewhere.xml", data / "sale_2_cfe.xml");
    ASSERT_EQ(::mkfifo((data / "sale_3_cfe.xml").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", data / "sale_4_cfe.xml");
    testsupport::writeFile(data / "sale_5_cfe.xml", "");
    std::filesystem::resize_file(data / "sale_5_cfe.xml", 300 << 20);

    EXPECT_EQ(IoService::read(QStringLiteral("sale_1_cfe.xml")), QString::fromStdString(document));
    for (const char* name : {"sale_2_cfe.xml", "sale_3_cfe.xml", "sale_4_cfe.xml", "sale_5_cfe.xml"})
        EXPECT_FALSE(IoService::read(QString::fromUtf8(name))) << name;
}

// A fiscal document is kept in a regular file made anew under its name, whatever lies there: a link
// is replaced, never written through, so the file it leads to stays as it was and the readers, which
// take no link, find the document; a FIFO is neither waited on nor written to. A folder in its place
// is a failure, and is left as it was.
TEST_F(IoServiceTest, ADocumentIsKeptInARegularFileUnderItsNameWhateverLiesThere) {
    namespace fs = std::filesystem;
    const fs::path data = m_folder.path() / "data";
    const fs::path elsewhere = m_folder.path() / "elsewhere.xml";
    const fs::path fifo = m_folder.path() / "elsewhere.fifo";
    struct Writer {
        const char* name;
        QString fileName;
        std::function<bool(const Sale&, const QString&)> keep;
    };
    struct Planted {
        const char* name;
        std::function<void(const fs::path&)> plant;
        bool kept;
    };
    const Writer writers[] = {{"the CF-e", KeptCfe::fileName(7), KeptCfe::keep},
                              {"the cancellation", KeptCancellation::fileName(7), KeptCancellation::keep}};
    const Planted planted[] = {
        {"a link to a file elsewhere", [&](const fs::path& at) { fs::create_symlink(elsewhere, at); }, true},
        {"a link to a FIFO elsewhere", [&](const fs::path& at) { fs::create_symlink(fifo, at); }, true},
        {"a FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, true},
        {"a folder", [](const fs::path& at) { fs::create_directories(at / "inside"); }, false},
    };
    const Sale sale{
        .id = 7, .created_at = QDateTime(QDate(2026, 12, 14), QTime(10, 30)), .total = 32.9, .cashier_id = 3};
    const QString document =
        QStringLiteral("<CFe><infCFe Id=\"CFe35261211222333000181590000123450000012345\"/></CFe>");
    for (const Writer& writer : writers) {
        for (const Planted& each : planted) {
            SCOPED_TRACE(std::string(writer.name) + ", " + each.name);
            for (const fs::path& path : {data, elsewhere, fifo})
                fs::remove_all(path);
            fs::create_directories(data);
            testsupport::writeFile(elsewhere, "untouched");
            ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
            const fs::path at = data / writer.fileName.toStdString();
            each.plant(at);

            EXPECT_EQ(writer.keep(sale, document), each.kept);
            if (each.kept) {
                EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(at)));
                EXPECT_EQ(IoService::read(writer.fileName), document);
            } else {
                EXPECT_TRUE(fs::exists(at / "inside"));
            }
            EXPECT_EQ(testsupport::readFile(elsewhere), "untouched");
            EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
        }
    }
}

TEST_F(IoServiceTest, RefusesNamesThatReachOutsideTheFolder) {
    for (const char* name : {"", "..", "../escape.xml", "sub/sale.xml", "sub\\sale.xml"})
        EXPECT_TRUE(IoService::keep(QString::fromUtf8(name), QStringLiteral("x"))) << name;
    EXPECT_FALSE(std::filesystem::exists(m_folder.path() / "escape.xml"));
}

TEST_F(IoServiceTest, ReportsAFolderThatCannotBeWritten) {
    testsupport::writeFile(m_folder.path() / "blocker", "a file where the folder should be");
    qputenv("QUORVEL_APPDATA_DIR", QByteArray::fromStdString((m_folder.path() / "blocker").string()));
    EXPECT_TRUE(IoService::keep(QStringLiteral("sale_1_cfe.xml"), QStringLiteral("x")));
}

// Fiscal files written by an earlier version with the umask's mode are made the user's alone at
// start-up; the folder's other files, and the file a link leads to, are left as they are.
TEST_F(IoServiceTest, FiscalFilesAreMadePrivateAgainAndNothingElse) {
    const std::filesystem::path data = m_folder.path() / "data";
    const std::filesystem::path elsewhere = m_folder.path() / "elsewhere.xml";
    const char* const fiscal[] = {"sale_7_cfe.xml", "cancel_sale_7_cfe.xml", "sale_8_sat_session.txt",
                                  "cancel_sale_8_sat_session.txt"};
    const char* const others[] = {"notes.txt", "sale_7_cfe.xml.bak", "sale_x_cfe.xml"};
    const auto shared = std::filesystem::perms(0644);
    std::filesystem::create_directories(data);
    testsupport::writeFile(elsewhere, "x");
    std::filesystem::permissions(elsewhere, shared);
    for (const char* name : fiscal)
        testsupport::writeFile(data / name, "x");
    for (const char* name : others)
        testsupport::writeFile(data / name, "x");
    std::filesystem::create_symlink(elsewhere, data / "sale_9_cfe.xml");
    for (const auto& entry : std::filesystem::directory_iterator(data))
        if (!entry.is_symlink())
            std::filesystem::permissions(entry.path(), shared);

    IoService::restrictFiscalFiles();
    for (const char* name : fiscal)
        EXPECT_EQ(std::filesystem::status(data / name).permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << name;
    for (const char* name : others)
        EXPECT_EQ(std::filesystem::status(data / name).permissions(), shared) << name;
    EXPECT_EQ(std::filesystem::status(elsewhere).permissions(), shared);
}

} // namespace
