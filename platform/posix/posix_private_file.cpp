/*
 * Reads, restricts and creates files and folders meant only for the effective user. Each function
 * opens without following links, checks ownership through fstat on the open descriptor, and
 * changes the mode through fchmod on that same descriptor, so the check and the change act on one
 * object. Files end up with mode 0600 and folders with 0700. Every failure comes back as text
 * naming the path, the step and the system's reason.
 */
#include "platform/private_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr mode_t kUserOnly = S_IRUSR | S_IWUSR;

std::string failure(const std::filesystem::path& file, const char* what, int error) {
    return file.string() + ": " + what + ": " + std::strerror(error);
}

// Closes the descriptor on every return path, early or not.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

PrivateFileRead readPrivateFile(const std::filesystem::path& file) {
    using Status = PrivateFileRead::Status;
    Fd in{::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)};
    if (in.fd < 0)
        return {errno == ENOENT ? Status::Missing : Status::Failed, {}, failure(file, "open", errno)};
    struct stat info {};
    if (::fstat(in.fd, &info) != 0)
        return {Status::Failed, {}, failure(file, "stat", errno)};
    // A file owned by someone else is refused, not taken over.
    if (info.st_uid != ::geteuid())
        return {Status::Failed, {}, file.string() + ": owned by another user"};
    // The 07777 mask includes the set-id and sticky bits. For example, 0644 or 04600 is changed to
    // 0600, while 0600 is left untouched.
    if ((info.st_mode & 07777) != kUserOnly && ::fchmod(in.fd, kUserOnly) != 0)
        return {Status::Failed, {}, failure(file, "cannot restrict to the user", errno)};
    std::string content;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(in.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return {Status::Failed, {}, failure(file, "read", errno)};
        if (n == 0)
            break;
        content.append(buffer, static_cast<std::size_t>(n));
    }
    return {Status::Found, std::move(content), {}};
}

std::string restrictToUser(const std::filesystem::path& path) {
    // O_NOFOLLOW turns a link into ELOOP. O_NONBLOCK keeps the open of a FIFO from waiting for a
    // writer.
    Fd opened{::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
    if (opened.fd < 0) {
        // A path that does not exist is nothing to restrict and counts as success.
        if (errno == ENOENT)
            return {};
        return failure(path, errno == ELOOP ? "a link, left as it is" : "open", errno);
    }
    struct stat info {};
    if (::fstat(opened.fd, &info) != 0)
        return failure(path, "stat", errno);
    if (info.st_uid != ::geteuid())
        return path.string() + ": owned by another user, left as it is";
    // A folder gets 0700 and a regular file 0600. Any other kind yields 0 and is left alone.
    const mode_t mode = S_ISDIR(info.st_mode) ? S_IRWXU : S_ISREG(info.st_mode) ? kUserOnly : 0;
    if (mode == 0)
        return path.string() + ": neither a folder nor a file, left as it is";
    if ((info.st_mode & 07777) != mode && ::fchmod(opened.fd, mode) != 0)
        return failure(path, "cannot restrict to the user", errno);
    return {};
}

std::string createPrivateFolder(const std::filesystem::path& folder) {
    // One level at a time from the top, each made private as it is made: none ever gets the
    // umask's mode, which commonly lets every account look in.
    std::filesystem::path made;
    // An absolute path yields its root first, so every level from the top is tried in turn.
    for (const std::filesystem::path& part : folder) {
        made /= part;
        // The umask can only clear bits, so a level made here is never wider than 0700.
        if (::mkdir(made.c_str(), S_IRWXU) == 0)
            continue;
        const int refused = errno;
        struct stat info {};
        // mkdir failed: a folder already standing there (EEXIST, or the root) is accepted as it
        // is, and its mode is left unchanged.
        if (::stat(made.c_str(), &info) != 0)
            return failure(made, "mkdir", refused);
        // A file or other non-folder in the way is reported as ENOTDIR.
        if (!S_ISDIR(info.st_mode))
            return failure(made, "mkdir", ENOTDIR);
    }
    return {};
}

} // namespace platform
