/*
 * Loads dynamic libraries on Windows. A UTF-8 path is widened for LoadLibraryW, a failure comes
 * back as the system's message with its code, and each loaded module is wrapped for symbol lookup
 * by name. The loader is a single function-local instance.
 */
#include "platform/library_loader.h"

#include <windows.h>

namespace platform {
namespace {

std::wstring widened(const std::string& utf8) {
    // Length -1 makes the count include the terminating null, so "ab" gives 3, and the last
    // character is trimmed below. A failed count gives a one-character string that trims to empty.
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring wide(size > 0 ? static_cast<std::size_t>(size) : 1U, L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide.data(), size);
    wide.resize(wide.size() - 1);
    return wide;
}

std::string lastErrorText() {
    const DWORD code = ::GetLastError();
    char* text = nullptr;
    ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                         FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    // The fallback is used when the system has no text for the code. The code is appended either
    // way.
    std::string message = text ? text : "LoadLibraryW failed";
    ::LocalFree(text);
    return message + " (" + std::to_string(code) + ")";
}

class Win32LoadedLibrary final : public LoadedLibrary {
public:
    explicit Win32LoadedLibrary(HMODULE module) : m_module(module) {}
    void* symbol(const char* name) const override {
        return reinterpret_cast<void*>(::GetProcAddress(m_module, name));
    }

private:
    HMODULE m_module;
};

class Win32LibraryLoader final : public LibraryLoader {
public:
    std::unique_ptr<LoadedLibrary> load(const std::string& path, std::string& error) override {
        HMODULE module = ::LoadLibraryW(widened(path).c_str());
        if (!module) {
            error = lastErrorText();
            return nullptr;
        }
        return std::make_unique<Win32LoadedLibrary>(module);
    }
};

} // namespace

LibraryLoader& LibraryLoader::system() {
    static Win32LibraryLoader loader;
    return loader;
}

const char* LibraryLoader::fileSuffix() {
    return ".dll";
}

} // namespace platform
