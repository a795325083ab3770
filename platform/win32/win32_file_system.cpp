#include "platform/file_system.h"

#include "platform/win32/utf8_path.h"

#include <windows.h>

namespace platform {
namespace {

// ERROR_DISK_QUOTA_EXCEEDED, which not every SDK's headers name.
constexpr DWORD kDiskQuotaExceeded = 1295;

FileFailure::Kind kindOf(DWORD error) {
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case kDiskQuotaExceeded:
        return FileFailure::Kind::DiskFull;
    case ERROR_WRITE_PROTECT:
        return FileFailure::Kind::ReadOnly;
    case ERROR_ACCESS_DENIED:
        return FileFailure::Kind::Denied;
    default:
        return FileFailure::Kind::Other;
    }
}

FileFailure failure(const std::filesystem::path& file, const char* step, DWORD error) {
    return {kindOf(error), utf8Path(file) + ": " + step + ": Windows error " + std::to_string(error)};
}

// Writes all of `bytes` at the handle's position; the Windows error otherwise.
DWORD writeAll(HANDLE handle, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = bytes.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!::WriteFile(handle, bytes.data(), chunk, &written, nullptr))
            return ::GetLastError();
        if (written == 0)
            return ERROR_DISK_FULL;
        bytes.remove_prefix(written);
    }
    return ERROR_SUCCESS;
}

class Win32AppendFile final : public AppendFile {
public:
    Win32AppendFile(std::filesystem::path path, HANDLE handle) : m_path(std::move(path)), m_handle(handle) {}
    ~Win32AppendFile() override { ::CloseHandle(m_handle); }
    Win32AppendFile(const Win32AppendFile&) = delete;
    Win32AppendFile& operator=(const Win32AppendFile&) = delete;

    FileOutcome append(std::string_view bytes) override {
        LARGE_INTEGER none{};
        if (!::SetFilePointerEx(m_handle, none, nullptr, FILE_END))
            return failure(m_path, "seek", ::GetLastError());
        if (const DWORD error = writeAll(m_handle, bytes))
            return failure(m_path, "write", error);
        if (!::FlushFileBuffers(m_handle))
            return failure(m_path, "flush", ::GetLastError());
        return std::nullopt;
    }

    FileOutcome truncate(std::uint64_t size) override {
        LARGE_INTEGER at{};
        at.QuadPart = static_cast<LONGLONG>(size);
        if (!::SetFilePointerEx(m_handle, at, nullptr, FILE_BEGIN) || !::SetEndOfFile(m_handle))
            return failure(m_path, "truncate", ::GetLastError());
        if (!::FlushFileBuffers(m_handle))
            return failure(m_path, "flush", ::GetLastError());
        return std::nullopt;
    }

private:
    std::filesystem::path m_path;
    HANDLE m_handle;
};

class Win32FileSystem final : public FileSystem {
public:
    Opening openForAppend(const std::filesystem::path& file) override {
        // Others may read it, and move it aside (an unreadable box is renamed while open).
        HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE)
            return {nullptr, failure(file, "open", ::GetLastError())};
        return {std::make_unique<Win32AppendFile>(file, handle), {}};
    }

    // The file lives in the user's profile, whose folders only the user (and administrators)
    // may open; the file inherits that protection.
    FileOutcome replace(const std::filesystem::path& file, std::string_view content) override {
        const std::filesystem::path temporary = file.wstring() + L".new";
        // Whatever lies at the temporary name (one a power cut left, or a link planted there, which
        // opening would write through) goes first: the file is made anew.
        if (!::DeleteFileW(temporary.c_str())) {
            const DWORD error = ::GetLastError();
            if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
                return failure(temporary, "remove", error);
        }
        HANDLE handle = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE)
            return failure(temporary, "create", ::GetLastError());
        DWORD error = writeAll(handle, content);
        if (error == ERROR_SUCCESS && !::FlushFileBuffers(handle))
            error = ::GetLastError();
        ::CloseHandle(handle);
        const char* step = "write";
        if (error == ERROR_SUCCESS && !::MoveFileExW(temporary.c_str(), file.c_str(),
                                                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            error = ::GetLastError();
            step = "replace";
        }
        if (error == ERROR_SUCCESS)
            return std::nullopt;
        ::DeleteFileW(temporary.c_str());
        return failure(temporary, step, error);
    }

    // MOVEFILE_WRITE_THROUGH makes replace() return only once the move is on the disk.
    FileOutcome syncName(const std::filesystem::path&) override { return std::nullopt; }

    // The replacements above are written through, so nothing renamed before the removal can
    // be lost while it stays.
    FileOutcome remove(const std::filesystem::path& file) override {
        if (::DeleteFileW(file.c_str()))
            return std::nullopt;
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return std::nullopt;
        return failure(file, "remove", error);
    }
};

} // namespace

std::shared_ptr<FileSystem> FileSystem::local() {
    static const auto system = std::make_shared<Win32FileSystem>();
    return system;
}

} // namespace platform
