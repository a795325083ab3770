/*
 * Waits on a steady clock, sleeping a millisecond between checks.
 */
#include "support/poll_until.h"

#include <thread>

namespace testsupport {

bool pollUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        // After the deadline, one last check lets a late success still count.
        if (std::chrono::steady_clock::now() >= end)
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace testsupport
