#include "platform/file_lock.h"

#include "platform/win32/utf8_path.h"

#include <windows.h>

namespace platform {
namespace {

std::string lastErrorText() {
    const DWORD code = ::GetLastError();
    char buffer[256] = {};
    ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, buffer,
                     sizeof buffer, nullptr);
    return buffer[0] != '\0' ? std::string(buffer) : "Windows error " + std::to_string(code);
}

} // namespace

FileLock::Attempt FileLock::tryAcquire(const std::filesystem::path& file) {
    // Opening without sharing is the lock: a second open fails with a sharing violation
    // until this handle is closed, in this process or any other.
    HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const bool busy = ::GetLastError() == ERROR_SHARING_VIOLATION;
        return {nullptr, busy, utf8Path(file) + ": " + lastErrorText()};
    }
    return {std::unique_ptr<FileLock>(new FileLock(reinterpret_cast<std::intptr_t>(handle))), false, {}};
}

FileLock::~FileLock() {
    ::CloseHandle(reinterpret_cast<HANDLE>(m_handle));
}

} // namespace platform
