#pragma once

#include <chrono>
#include <functional>

namespace testsupport {

// Runs the Qt event loop until `condition` holds or `deadline` passes; returns whether it held.
// Use it for asynchronous work (network replies, queued signals) instead of fixed sleeps.
bool waitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds deadline = std::chrono::seconds(5));

} // namespace testsupport
