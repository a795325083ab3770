#pragma once

#include <chrono>
#include <functional>

namespace testsupport {

// Runs the Qt event loop until `condition` holds or `deadline` passes; returns whether it held.
// Use it for asynchronous work (network replies, queued signals) instead of fixed sleeps. The
// default deadline is generous: it is only reached when the condition never holds, and a machine
// under load (several test programs, a 2-core CI runner) can take seconds for a loopback answer.
bool waitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds deadline = std::chrono::seconds(20));

} // namespace testsupport
