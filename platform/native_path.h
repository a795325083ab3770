#pragma once

#include <QString>

#include <filesystem>

namespace platform {

// A QString path as a filesystem path, whatever the process locale: a path from a wide string
// is converted through the locale and fails for "José" under the C locale; UTF-16 is not.
inline std::filesystem::path nativePath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

} // namespace platform
