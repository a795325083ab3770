#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace cupsd {

// The first folder on the way from the root of the file system down to `folder` (itself
// included) that user `userName` may not pass through, or nullopt when the user reaches
// `folder`. The check runs as that user, in a child process, so the system's own rules decide.
// Needs root, to take on the user; throws std::runtime_error when the user is unknown or the
// check cannot be run.
std::optional<std::filesystem::path> firstFolderBlocking(const std::filesystem::path& folder,
                                                         const std::string& userName);

} // namespace cupsd
