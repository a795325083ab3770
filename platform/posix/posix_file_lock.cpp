#include "platform/file_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

FileLock::Attempt FileLock::tryAcquire(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return {nullptr, false, file.string() + ": " + std::strerror(errno)};
    // flock locks belong to the open file, so a second open in this same process conflicts
    // too, unlike fcntl record locks.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return {nullptr, error == EWOULDBLOCK, file.string() + ": " + std::strerror(error)};
    }
    return {std::unique_ptr<FileLock>(new FileLock(fd)), false, {}};
}

FileLock::~FileLock() {
    ::close(static_cast<int>(m_handle));
}

} // namespace platform
