#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace platform {

// An exclusive advisory lock on a file, held until the object is destroyed (or the process
// ends). Two holders never coexist, whether in two processes or twice in one. Free of Qt.
class FileLock final {
public:
    struct Attempt {
        std::unique_ptr<FileLock> lock; // null when the lock was not taken
        bool busy = false;              // someone else holds it
        std::string error;              // the path and the reason when not taken
    };

    // Takes the lock on `file` (created when missing) without waiting.
    static Attempt tryAcquire(const std::filesystem::path& file);

    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    explicit FileLock(std::intptr_t handle) : m_handle(handle) {}
    std::intptr_t m_handle;
};

} // namespace platform
