#pragma once

#include <poll.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>

namespace testsupport {

// Waits for child process `pid` to end, woken by its end rather than by polling, and reaps it;
// its wait status, or nothing when it is still running at `deadline` (it is then left running).
inline std::optional<int> waitForExit(pid_t pid, std::chrono::steady_clock::time_point deadline) {
    const int process = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (process < 0)
        return std::nullopt;
    pollfd ended{process, POLLIN, 0};
    int ready = 0;
    do {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        ready = ::poll(&ended, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
    } while (ready < 0 && errno == EINTR);
    ::close(process);
    int status = 0;
    if (ready <= 0 || ::waitpid(pid, &status, 0) != pid)
        return std::nullopt;
    return status;
}

} // namespace testsupport
