#pragma once

#include <filesystem>
#include <string>

namespace platform {

// A path as UTF-8, for messages: path::string() would go through the ANSI code page and throw
// for a name it cannot hold.
inline std::string utf8Path(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace platform
