#pragma once

#include <chrono>

namespace testsupport {

// Runs the event loop until the application has no HTTP request under way (backend, postal code,
// pictures, update feed) and has handled every answer that came: all that the work started so far
// asks of the network has been asked, answered and acted on, including the requests those answers
// start in turn. The manual scheduler's tasks do not run. Use it before checking that something
// did not happen, instead of waiting a fixed time. Returns false when a request is still under way
// at `deadline` (a held route of the stand-in, say).
bool waitUntilNoRequestUnderWay(std::chrono::milliseconds deadline = std::chrono::seconds(20));

} // namespace testsupport
