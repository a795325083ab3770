/*
 * Tests FileSystem::local() on real files in a temporary folder that is new for each test, since
 * each test gets its own fixture. A replace leaves exactly the new content, owner-only, with no
 * sibling file left over. Appends land at the current end, and a missing file can be removed
 * without failure. Each refusal reports a kind and a message that names the file, the step and the
 * system's reason.
 */
#include "platform/file_system.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

namespace {

using platform::FileFailure;
using platform::FileSystem;
namespace fs = std::filesystem;

class FileSystemTest : public testing::Test {
protected:
    std::shared_ptr<FileSystem> m_files = FileSystem::local();
    testsupport::TempFolder m_temp;
};

// The file starts longer than the new content and open to everyone. After the replace it holds
// just "new" with no old tail, its mode is owner read and write, and the folder holds one entry,
// so no temporary file is left.
TEST_F(FileSystemTest, ReplaceGivesTheUserAloneTheWholeNewContent) {
    const fs::path file = m_temp.file("box");
    testsupport::writeFile(file, "an old and longer content");
    fs::permissions(file, fs::perms::all);

    // A FileOutcome is an optional failure: it is empty, and so false, when the call succeeds.
    EXPECT_FALSE(m_files->replace(file, "new"));
    EXPECT_FALSE(m_files->syncName(file));
    EXPECT_EQ(testsupport::readFile(file), "new");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(std::distance(fs::directory_iterator(m_temp.path()), fs::directory_iterator()), 1);
}

// The temporary file of a replace is made anew, whatever lies at its name: a FIFO there would hold
// the caller until a reader came, a link would lead the content elsewhere.
TEST_F(FileSystemTest, ReplaceMakesItsTemporaryFileAnewWhateverLiesAtItsName) {
    const fs::path file = m_temp.file("box");
    const fs::path temporary = m_temp.file("box.new");
    const fs::path elsewhere = m_temp.file("elsewhere");
    testsupport::writeFile(elsewhere, "untouched");
    // Each thing is planted only after the previous replace has cleared the name: a FIFO, a link
    // to another file, and a stale regular file.
    const std::function<void()> planted[] = {
        [&] { ASSERT_EQ(::mkfifo(temporary.c_str(), 0600), 0); },
        [&] { fs::create_symlink(elsewhere, temporary); },
        [&] { testsupport::writeFile(temporary, "left by a power cut"); },
    };
    for (const auto& plant : planted) {
        plant();
        EXPECT_FALSE(m_files->replace(file, "new"));
        EXPECT_EQ(testsupport::readFile(file), "new");
        // symlink_status looks at the name itself, so a link that is left behind is seen even
        // though its target exists.
        EXPECT_FALSE(fs::exists(fs::symlink_status(temporary)));
        EXPECT_EQ(testsupport::readFile(elsewhere), "untouched");
    }
}

// "-torn" is cut back to the 4 bytes of "head", and the next append follows them. An append after
// a truncate goes to the new end, not past the cut bytes.
TEST_F(FileSystemTest, AppendsAfterTheEndAndTruncatesBack) {
    const fs::path file = m_temp.file("box");
    testsupport::writeFile(file, "head");
    FileSystem::Opening opening = m_files->openForAppend(file);
    ASSERT_TRUE(opening.file) << opening.failure.message;

    EXPECT_FALSE(opening.file->append("-torn"));
    EXPECT_FALSE(opening.file->truncate(4));
    EXPECT_FALSE(opening.file->append("-frame"));
    EXPECT_EQ(testsupport::readFile(file), "head-frame");
}

TEST_F(FileSystemTest, RemoveTakesTheFileAwayAndAFileNotThereIsNoFailure) {
    const fs::path file = m_temp.file("session");
    testsupport::writeFile(file, "12345");
    EXPECT_FALSE(m_files->remove(file));
    EXPECT_FALSE(fs::exists(file));
    // The second remove finds nothing, and that still counts as success.
    EXPECT_FALSE(m_files->remove(file));
}

// The reason is matched as a substring because the full message starts with the temporary folder's
// path. For example, "/tmp/…/missing: open: No such file or directory" contains the expected text.
TEST_F(FileSystemTest, RefusalsTellTheirKindAndTheSystemsReason) {
    struct Case {
        const char* name;
        std::function<platform::FileOutcome()> attempt;
        FileFailure::Kind kind;
        std::string reason;
    };
    const Case cases[] = {
        {"a full disk",
         [&] {
             // /dev/full can be opened, but each write to it fails with ENOSPC, which must come
             // back as Kind::DiskFull and not Other.
             FileSystem::Opening full = m_files->openForAppend("/dev/full");
             return full.file ? full.file->append("frame") : platform::FileOutcome(full.failure);
         },
         FileFailure::Kind::DiskFull, "/dev/full: write: No space left on device"},
        {"a file that is not there",
         [&] {
             FileSystem::Opening missing = m_files->openForAppend(m_temp.file("missing"));
             // If the open wrongly succeeded, this returns no failure, and the ASSERT_TRUE below
             // reports the case.
             return missing.file ? std::nullopt : platform::FileOutcome(missing.failure);
         },
         FileFailure::Kind::Other, "missing: open: No such file or directory"},
        {"a folder that is not there",
         [&] { return m_files->replace(m_temp.file("gone") / "box", "content"); }, FileFailure::Kind::Other,
         "box.new: create: No such file or directory"},
        {"a rename onto a folder",
         [&] {
             fs::create_directory(m_temp.file("taken"));
             testsupport::writeFile(m_temp.file("taken") / "inside", "kept");
             // The folder is not empty, so renaming the temporary file onto it fails. The checks
             // after the loop show that the temporary file is gone and the folder's content is
             // kept.
             return m_files->replace(m_temp.file("taken"), "content");
         },
         FileFailure::Kind::Other, "taken.new: rename: Is a directory"},
        {"the name of a file in a folder that is not there",
         [&] { return m_files->syncName(m_temp.file("gone") / "box"); }, FileFailure::Kind::Other,
         "gone: sync: No such file or directory"},
        {"a folder in the place of the file to remove",
         [&] {
             fs::create_directories(m_temp.file("folder") / "inside");
             return m_files->remove(m_temp.file("folder"));
         },
         FileFailure::Kind::Other, "folder: remove: Is a directory"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const platform::FileOutcome failure = each.attempt();
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->kind, each.kind);
        EXPECT_NE(failure->message.find(each.reason), std::string::npos) << failure->message;
    }
    // Opening for append does not create a file that is not there.
    EXPECT_FALSE(fs::exists(m_temp.file("missing")));
    EXPECT_FALSE(fs::exists(m_temp.file("taken.new")));
    EXPECT_EQ(testsupport::readFile(m_temp.file("taken") / "inside"), "kept");
}

} // namespace
