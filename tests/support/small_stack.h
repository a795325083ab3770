#pragma once

#include <QThread>

#include <functional>
#include <memory>

namespace testsupport {

// Runs `work` to its end on a thread whose stack holds `stackBytes` (1 MiB by default, the main
// thread's stack on Windows), so that a recursion as deep as the input shows as a crash here.
inline void runOnSmallStack(const std::function<void()>& work, unsigned stackBytes = 1u << 20) {
    const std::unique_ptr<QThread> thread(QThread::create(work));
    thread->setStackSize(stackBytes);
    thread->start();
    thread->wait();
}

} // namespace testsupport
