/*
 * Checks platform::readRegularFile with a 16-byte bound against each kind of thing a name can
 * hold. Each case is laid out in a fresh temporary folder. The table pairs the layout with the
 * status and content expected. Any status other than Read must come with an error that contains
 * the path followed by ": ".
 */
#include "platform/regular_file.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

namespace {

using platform::RegularFileRead;
using Status = RegularFileRead::Status;
namespace fs = std::filesystem;

// A small bound keeps the over-bound case cheap: 16 bytes are read, 17 give TooLarge.
constexpr std::size_t kMaxBytes = 16;

// These helpers return the path they made, so layouts can nest them, as in link(in / "f", file(in
// / "t", …)).
fs::path fifo(const fs::path& at) {
    if (::mkfifo(at.c_str(), 0600) != 0)
        throw fs::filesystem_error("mkfifo", at, std::error_code(errno, std::generic_category()));
    return at;
}

fs::path file(const fs::path& at, const std::string& content) {
    testsupport::writeFile(at, content);
    return at;
}

fs::path link(const fs::path& at, const fs::path& target) {
    fs::create_symlink(target, at);
    return at;
}

// Whatever lies at the name, the read ends at once having taken no more than the bytes asked
// for: only a regular file within the bound is read, and a refusal names the file.
TEST(RegularFileTest, ReadsOnlyARegularFileWithinTheBound) {
    struct Case {
        const char* name;
        // Lays the case out in the folder; the name to read.
        std::function<fs::path(const fs::path&)> lay;
        Status status;
        std::string content;
    };
    const std::string bound(kMaxBytes, 'x');
    // A link is refused even when it points to a regular file, because the name itself must be a
    // regular file. A name under a file gives Failed, not Missing, because its parent is not a
    // folder.
    const Case cases[] = {
        {"a file within the bound", [](const auto& in) { return file(in / "f", "12345\n"); }, Status::Read,
         "12345\n"},
        {"a file of just the bound", [&](const auto& in) { return file(in / "f", bound); }, Status::Read,
         bound},
        {"an empty file", [](const auto& in) { return file(in / "f", ""); }, Status::Read, ""},
        {"a byte past the bound", [&](const auto& in) { return file(in / "f", bound + "x"); },
         Status::TooLarge, ""},
        {"a sparse file of 300 MB",
         [](const auto& in) {
             // 300 << 20 is 314,572,800 bytes of holes. The file takes almost no disk, yet its
             // size is far past the bound, and the expected status is TooLarge.
             fs::resize_file(file(in / "f", ""), 300 << 20);
             return in / "f";
         },
         Status::TooLarge, ""},
        {"nothing", [](const auto& in) { return in / "f"; }, Status::Missing, ""},
        {"a folder",
         [](const auto& in) {
             fs::create_directory(in / "f");
             return in / "f";
         },
         Status::NotRegular, ""},
        {"a FIFO", [](const auto& in) { return fifo(in / "f"); }, Status::NotRegular, ""},
        {"a device", [](const auto&) { return fs::path("/dev/zero"); }, Status::NotRegular, ""},
        {"a link to a file", [](const auto& in) { return link(in / "f", file(in / "t", "12345\n")); },
         Status::NotRegular, ""},
        {"a link to a FIFO", [](const auto& in) { return link(in / "f", fifo(in / "t")); },
         Status::NotRegular, ""},
        {"a link to /dev/zero", [](const auto& in) { return link(in / "f", "/dev/zero"); },
         Status::NotRegular, ""},
        {"a link to nothing", [](const auto& in) { return link(in / "f", in / "t"); }, Status::NotRegular,
         ""},
        {"a name under a file", [](const auto& in) { return file(in / "t", "") / "f"; }, Status::Failed, ""},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Each case gets a new folder, so the shared names "f" and "t" never meet what an earlier
        // case left.
        const testsupport::TempFolder temp;
        const fs::path at = each.lay(temp.path());
        const RegularFileRead read = platform::readRegularFile(at, kMaxBytes);
        EXPECT_EQ(read.status, each.status) << read.error;
        // A refusal carries no content; every case that is not Read expects an empty string.
        EXPECT_EQ(read.content, each.content);
        if (each.status != Status::Read) {
            EXPECT_NE(read.error.find(at.string() + ": "), std::string::npos) << read.error;
        }
    }
}

} // namespace
