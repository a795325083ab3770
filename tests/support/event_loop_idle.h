#pragma once

#include <chrono>

namespace testsupport {

// Runs the event loop until one pass of it delivers no event: the layouts, queued calls and
// deletions already set off have all been handled, and whatever they set off in turn. Timer and
// paint events do not count: Qt's own timers (a cursor's blink, an animation) tick for ever, and a
// repaint changes nothing a test reads. Use it before reading what the screen shows once the work
// set off so far is done, instead of waiting a fixed time. False when the loop is still busy at
// `deadline`.
bool waitUntilEventLoopIdle(std::chrono::milliseconds deadline = std::chrono::seconds(20));

} // namespace testsupport
