#pragma once

#include <filesystem>
#include <string>

namespace platform {

// A small file that only the current user may read and write (mode 0600 on Linux; on
// Windows the user's profile folders carry that protection), and folders that only the user may
// open (0700). Free of Qt.

struct PrivateFileRead {
    enum class Status { Found, Missing, Failed };
    Status status = Status::Failed;
    std::string content;
    std::string error; // the path and the system's reason, never the content
};

// Reads the whole file. A file that others may read or write is tightened to the user alone
// before it is read; a file owned by another user, or one that cannot be tightened, is
// refused (Failed).
PrivateFileRead readPrivateFile(const std::filesystem::path& file);

// Creates `folder` and every folder missing above it, each private to the user; a folder that
// exists stays as it is. Returns an empty text on success, otherwise the reason.
std::string createPrivateFolder(const std::filesystem::path& folder);

// Makes the existing folder or regular file at `path` private to the user, whatever mode it was
// made with: a folder 0700, a file 0600 (on Windows nothing changes: the user's profile carries
// that protection). A link is not followed and, like anything owned by another user, is left as it
// is. Returns an empty text when the path is private (or missing), otherwise why it was left.
std::string restrictToUser(const std::filesystem::path& path);

// Replaces the file with `content`, creating its folder (private to the user) when missing.
// The new content appears at once or not at all. Returns an empty text once it survives a
// power cut, otherwise the reason (the new content may be in place then, when only the sync
// of its name failed).
std::string writePrivateFile(const std::filesystem::path& file, const std::string& content);

} // namespace platform
