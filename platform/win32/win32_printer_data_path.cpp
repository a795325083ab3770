/*
 * Reads the data_path string from the machine-wide Orn registry key in the 64-bit view and returns
 * it as UTF-8. It returns empty when the key or a string value of that name is missing or
 * unreadable.
 */
#include "platform/printer_data_path.h"

#include <windows.h>

#include <string>

namespace platform {

namespace {

std::string toUtf8(const std::wstring& text) {
    if (text.empty())
        return {};
    // The explicit length means no terminator ends up in the result.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string result(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), result.data(), size, nullptr,
                        nullptr);
    return result;
}

} // namespace

std::string printerDataPath() {
    HKEY key = nullptr;
    // One view for the presence test and the value: the 64-bit one, where installers write.
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Orn", 0, KEY_READ | KEY_WOW64_64KEY, &key) !=
        ERROR_SUCCESS)
        return {};
    DWORD type = 0;
    DWORD size = 0;
    std::wstring value;
    if (RegQueryValueExW(key, L"data_path", nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ) && size > 0) {
        // `size` is in bytes. One extra character leaves room for a terminator the stored data may
        // lack.
        value.resize(size / sizeof(wchar_t) + 1);
        if (RegQueryValueExW(key, L"data_path", nullptr, &type, reinterpret_cast<BYTE*>(value.data()),
                             &size) == ERROR_SUCCESS)
            value.resize(wcsnlen(value.c_str(), size / sizeof(wchar_t)));
        else
            value.clear();
    }
    RegCloseKey(key);
    return toUtf8(value);
}

} // namespace platform
