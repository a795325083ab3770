#include "platform/file_system.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr mode_t kUserOnly = S_IRUSR | S_IWUSR;

FileFailure::Kind kindOf(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return FileFailure::Kind::DiskFull;
    case EROFS:
        return FileFailure::Kind::ReadOnly;
    case EACCES:
    case EPERM:
        return FileFailure::Kind::Denied;
    default:
        return FileFailure::Kind::Other;
    }
}

FileFailure failure(const std::filesystem::path& file, const char* step, int error) {
    return {kindOf(error), file.string() + ": " + step + ": " + std::strerror(error)};
}

// Writes all of `bytes`; the errno of the refusal otherwise. A write that takes nothing
// without an error is a full disk by another name.
int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return ENOSPC;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// Waits until what was written to `fd` (and the size it gives the file) is on the disk; the
// errno of the refusal otherwise.
int syncData(int fd) {
    while (::fdatasync(fd) != 0)
        if (errno != EINTR)
            return errno;
    return 0;
}

// Waits until the names in `folder` (a file just renamed into it) are on the disk.
int syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

class PosixAppendFile final : public AppendFile {
public:
    PosixAppendFile(std::filesystem::path path, int fd) : m_path(std::move(path)), m_fd(fd) {}
    ~PosixAppendFile() override { ::close(m_fd); }
    PosixAppendFile(const PosixAppendFile&) = delete;
    PosixAppendFile& operator=(const PosixAppendFile&) = delete;

    FileOutcome append(std::string_view bytes) override {
        if (const int error = writeAll(m_fd, bytes))
            return failure(m_path, "write", error);
        if (const int error = syncData(m_fd))
            return failure(m_path, "sync", error);
        return std::nullopt;
    }

    FileOutcome truncate(std::uint64_t size) override {
        while (::ftruncate(m_fd, static_cast<off_t>(size)) != 0)
            if (errno != EINTR)
                return failure(m_path, "truncate", errno);
        if (const int error = syncData(m_fd))
            return failure(m_path, "sync", error);
        return std::nullopt;
    }

private:
    std::filesystem::path m_path;
    int m_fd;
};

class PosixFileSystem final : public FileSystem {
public:
    Opening openForAppend(const std::filesystem::path& file) override {
        const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (fd < 0)
            return {nullptr, failure(file, "open", errno)};
        return {std::make_unique<PosixAppendFile>(file, fd), {}};
    }

    FileOutcome replace(const std::filesystem::path& file, std::string_view content) override {
        const std::filesystem::path temporary = file.string() + ".new";
        // Whatever lies at the temporary name (one a power cut left, or a FIFO or a link planted
        // there, which opening would wait on or write through) goes first: the file is made anew.
        if (::unlink(temporary.c_str()) != 0 && errno != ENOENT)
            return failure(temporary, "remove", errno);
        const int fd =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kUserOnly);
        if (fd < 0)
            return failure(temporary, "create", errno);
        int error = ::fchmod(fd, kUserOnly) != 0 ? errno : writeAll(fd, content);
        if (error == 0 && ::fsync(fd) != 0)
            error = errno;
        ::close(fd);
        const char* step = "write";
        if (error == 0 && ::rename(temporary.c_str(), file.c_str()) != 0) {
            error = errno;
            step = "rename";
        }
        if (error != 0) {
            ::unlink(temporary.c_str());
            return failure(temporary, step, error);
        }
        return std::nullopt;
    }

    // A rename is a change of the folder: only the folder's own sync puts it on the disk.
    FileOutcome syncName(const std::filesystem::path& file) override {
        if (const int error = syncFolder(folderOf(file)))
            return failure(folderOf(file), "sync", error);
        return std::nullopt;
    }

    FileOutcome remove(const std::filesystem::path& file) override {
        // The folder's earlier renames reach the disk before the removal can.
        if (const int error = syncFolder(folderOf(file)))
            return failure(file.parent_path(), "sync", error);
        if (::unlink(file.c_str()) != 0 && errno != ENOENT)
            return failure(file, "remove", errno);
        if (const int error = syncFolder(folderOf(file)))
            return failure(file.parent_path(), "sync", error);
        return std::nullopt;
    }

private:
    static std::filesystem::path folderOf(const std::filesystem::path& file) {
        return file.parent_path().empty() ? "." : file.parent_path();
    }
};

} // namespace

std::shared_ptr<FileSystem> FileSystem::local() {
    static const auto system = std::make_shared<PosixFileSystem>();
    return system;
}

} // namespace platform
