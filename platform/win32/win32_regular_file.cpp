#include "platform/regular_file.h"

#include "platform/win32/utf8_path.h"

#include <windows.h>

#include <cstdint>

namespace platform {
namespace {

using Status = RegularFileRead::Status;

// What makes a name something other than a plain file: a folder, a link or a junction (a
// reparse point), a device.
constexpr DWORD kNotPlain = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;

RegularFileRead refused(Status status, const std::filesystem::path& file, const char* step, DWORD error) {
    return {status, {}, utf8Path(file) + ": " + step + ": Windows error " + std::to_string(error)};
}

RegularFileRead refused(Status status, const std::filesystem::path& file, const std::string& why) {
    return {status, {}, utf8Path(file) + ": " + why};
}

// A name that cannot be looked at or opened: missing, or refused for the reason `error` gives.
RegularFileRead notOpened(const std::filesystem::path& file, const char* step, DWORD error) {
    const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    return refused(missing ? Status::Missing : Status::Failed, file, step, error);
}

struct Handle {
    HANDLE handle;
    ~Handle() {
        if (handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(handle);
    }
};

// Reads what `handle` holds, `maxBytes` + 1 bytes at most: one more than the caller takes
// tells a file that grew since its size was seen.
RegularFileRead readBounded(HANDLE handle, const std::filesystem::path& file, std::size_t maxBytes) {
    std::string content;
    char buffer[4096];
    while (content.size() <= maxBytes) {
        const std::size_t left = maxBytes - content.size();
        DWORD read = 0;
        if (!::ReadFile(handle, buffer, left < sizeof buffer ? static_cast<DWORD>(left + 1) : sizeof buffer,
                        &read, nullptr))
            return refused(Status::Failed, file, "read", ::GetLastError());
        if (read == 0)
            return {Status::Read, std::move(content), {}};
        content.append(buffer, read);
    }
    return refused(Status::TooLarge, file, "grew past the bytes taken while it was read");
}

} // namespace

RegularFileRead readRegularFile(const std::filesystem::path& file, std::size_t maxBytes) {
    // Looked at before it is opened: a folder, a link or a device is never opened.
    const DWORD attributes = ::GetFileAttributesW(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return notOpened(file, "attributes", ::GetLastError());
    if (attributes & kNotPlain)
        return refused(Status::NotRegular, file, "not a regular file");
    // A reparse point that takes the name in between is opened as itself, not followed.
    const Handle in{::CreateFileW(
        file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_SEQUENTIAL_SCAN, nullptr)};
    if (in.handle == INVALID_HANDLE_VALUE)
        return notOpened(file, "open", ::GetLastError());
    // What was opened is looked at again: a reserved name ("CON", "COM1") opens a device, whose
    // type is not a disk file's.
    BY_HANDLE_FILE_INFORMATION opened{};
    if (::GetFileType(in.handle) != FILE_TYPE_DISK)
        return refused(Status::NotRegular, file, "not a disk file");
    if (!::GetFileInformationByHandle(in.handle, &opened))
        return refused(Status::Failed, file, "information", ::GetLastError());
    if (opened.dwFileAttributes & kNotPlain)
        return refused(Status::NotRegular, file, "not a regular file");
    const std::uint64_t size = (static_cast<std::uint64_t>(opened.nFileSizeHigh) << 32) | opened.nFileSizeLow;
    if (size > maxBytes)
        return refused(Status::TooLarge, file, "larger than " + std::to_string(maxBytes) + " bytes");
    return readBounded(in.handle, file, maxBytes);
}

} // namespace platform
