#include "platform/private_file.h"

#include "platform/win32/utf8_path.h"

#include <windows.h>

namespace platform {
namespace {

std::string failure(const std::filesystem::path& file, const char* what) {
    return utf8Path(file) + ": " + what + ": Windows error " + std::to_string(::GetLastError());
}

} // namespace

// The file lives in the user's profile, whose folders only the user (and administrators)
// may open; the file inherits that protection.
PrivateFileRead readPrivateFile(const std::filesystem::path& file) {
    using Status = PrivateFileRead::Status;
    HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = ::GetLastError();
        const bool missing = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
        return {missing ? Status::Missing : Status::Failed, {}, failure(file, "open")};
    }
    std::string content;
    char buffer[4096];
    DWORD read = 0;
    BOOL ok = TRUE;
    while ((ok = ::ReadFile(handle, buffer, sizeof buffer, &read, nullptr)) && read > 0)
        content.append(buffer, read);
    PrivateFileRead result{ok ? Status::Found : Status::Failed, ok ? std::move(content) : std::string(),
                           ok ? std::string() : failure(file, "read")};
    ::CloseHandle(handle);
    return result;
}

// What the application keeps lives in the user's profile, which carries the protection.
std::string restrictToUser(const std::filesystem::path&) {
    return {};
}

// Folders made in the user's profile inherit its protection.
std::string createPrivateFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return error ? utf8Path(folder) + ": " + error.message() : std::string();
}

} // namespace platform
