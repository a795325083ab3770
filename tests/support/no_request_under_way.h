#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace testsupport {

// Runs the event loop until the application has no HTTP request under way (backend, postal code,
// pictures, update feed) and has handled every answer that came (those read on a worker thread
// included), the event loop then idle (see
// waitUntilEventLoopIdle): all that the work started so far asks of the network has been asked,
// answered and acted on, including the requests those answers start in turn. The manual
// scheduler's tasks do not run. Use it before checking that something did not happen, instead of
// waiting a fixed time. Requests whose raw path and query are in `heldBack` (those the stand-in
// holds back) may stay under way. False when another request is still under way at `deadline`.
bool waitUntilNoRequestUnderWay(const std::vector<std::string>& heldBack = {},
                                std::chrono::milliseconds deadline = std::chrono::seconds(20));

} // namespace testsupport
