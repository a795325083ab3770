#include "platform/regular_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

using Status = RegularFileRead::Status;

RegularFileRead refused(Status status, const std::filesystem::path& file, const char* step, int error) {
    return {status, {}, file.string() + ": " + step + ": " + std::strerror(error)};
}

RegularFileRead refused(Status status, const std::filesystem::path& file, const std::string& why) {
    return {status, {}, file.string() + ": " + why};
}

Status statusOf(int error) {
    switch (error) {
    case ENOENT:
        return Status::Missing;
    case ELOOP: // O_NOFOLLOW met a link
        return Status::NotRegular;
    default:
        return Status::Failed;
    }
}

struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0)
            ::close(fd);
    }
};

// Reads what `fd` holds, `maxBytes` + 1 bytes at most: one more than the caller takes tells a
// file that grew since its size was seen.
RegularFileRead readBounded(int fd, const std::filesystem::path& file, std::size_t maxBytes) {
    std::string content;
    char buffer[4096];
    while (content.size() <= maxBytes) {
        const std::size_t left = maxBytes - content.size();
        const ssize_t n = ::read(fd, buffer, left < sizeof buffer ? left + 1 : sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return refused(Status::Failed, file, "read", errno);
        if (n == 0)
            return {Status::Read, std::move(content), {}};
        content.append(buffer, static_cast<std::size_t>(n));
    }
    return refused(Status::TooLarge, file, "grew past the bytes taken while it was read");
}

} // namespace

RegularFileRead readRegularFile(const std::filesystem::path& file, std::size_t maxBytes) {
    // Looked at before it is opened: opening a device can act on it (a serial line raises its
    // modem lines), and opening a FIFO for reading waits for a writer.
    struct stat named {};
    if (::lstat(file.c_str(), &named) != 0)
        return refused(statusOf(errno), file, "stat", errno);
    if (!S_ISREG(named.st_mode))
        return refused(Status::NotRegular, file, "not a regular file");
    // Whatever takes the name in between is met the same way: a link is refused, a FIFO opens
    // without waiting, and what was opened is looked at again.
    const Fd in{::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (in.fd < 0)
        return refused(statusOf(errno), file, "open", errno);
    struct stat opened {};
    if (::fstat(in.fd, &opened) != 0)
        return refused(Status::Failed, file, "stat", errno);
    if (!S_ISREG(opened.st_mode))
        return refused(Status::NotRegular, file, "not a regular file");
    if (static_cast<std::uintmax_t>(opened.st_size) > maxBytes)
        return refused(Status::TooLarge, file, "larger than " + std::to_string(maxBytes) + " bytes");
    return readBounded(in.fd, file, maxBytes);
}

} // namespace platform
