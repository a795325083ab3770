#pragma once

#include <chrono>
#include <functional>

namespace testsupport {

// Checks `condition` every millisecond until it holds or `deadline` passes; returns whether it
// held. For tests without an event loop that wait for another thread or process to act (see
// waitUntil for Qt tests). The default deadline is only reached when the condition never holds,
// and is as generous as a loaded machine needs.
bool pollUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds deadline = std::chrono::seconds(20));

} // namespace testsupport
