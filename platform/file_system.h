#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Why a file operation was refused: the kind the caller tells its operator, and the system's
// own account for the log.
struct FileFailure {
    enum class Kind {
        DiskFull, // no room left on the disk, or the user's disk quota is used up
        ReadOnly, // the disk takes no writes at all
        Denied,   // the user may not write there
        Other,    // any other refusal; the message tells which
    };
    Kind kind = Kind::Other;
    std::string message; // the path, the step and the system's text; never the content
};

// Nothing when the operation was done, else why it was not.
using FileOutcome = std::optional<FileFailure>;

// A file open for writing at its end. Bytes count as written once append() returned success:
// they are on the disk then, and survive the process and a power cut. Not thread-safe: one
// thread at a time.
class AppendFile {
public:
    virtual ~AppendFile() = default;

    // Writes all of `bytes` after the file's end. On failure part of them may be in the file:
    // the caller cuts the file back with truncate().
    virtual FileOutcome append(std::string_view bytes) = 0;
    // Cuts the file to `size` bytes, on the disk; later appends go after them.
    virtual FileOutcome truncate(std::uint64_t size) = 0;
};

// The writing side of the file system, as the local store needs it. One implementation per
// system, local(); tests put a fake in its place that refuses a chosen write. Thread-safe.
class FileSystem {
public:
    struct Opening {
        std::unique_ptr<AppendFile> file; // null when it could not be opened
        FileFailure failure;              // why, when `file` is null
    };

    virtual ~FileSystem() = default;

    // The operating system's file system, shared by every caller.
    static std::shared_ptr<FileSystem> local();

    // Opens the existing `file` for appending; creates nothing.
    virtual Opening openForAppend(const std::filesystem::path& file) = 0;
    // Replaces `file` (created when missing) by one holding exactly `content`, readable and
    // writable by the current user alone, whose content is on the disk before it takes the
    // name. The new content appears at once or not at all: on failure the old file stays as it
    // was. Close every AppendFile of `file` first: some systems refuse to replace an open file,
    // and one left open would go on writing to the old file, which no name leads to any more.
    // The new name survives a power cut only once syncName() has succeeded.
    virtual FileOutcome replace(const std::filesystem::path& file, std::string_view content) = 0;
    // Waits until the name `file` has in its folder (as the last replace() left it) is on the
    // disk, so that a power cut cannot take it back. After a failure the name may or may not
    // survive one; it may be tried again.
    virtual FileOutcome syncName(const std::filesystem::path& file) = 0;
    // Removes `file` (one that is not there is no failure) and waits until the removal is on
    // the disk. What was renamed into the same folder before is put on the disk first: a file
    // written to record what the removed one stood for is never lost while the removal stays.
    virtual FileOutcome remove(const std::filesystem::path& file) = 0;
};

} // namespace platform
