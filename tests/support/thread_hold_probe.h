#pragma once

#include <QTimer>

#include <algorithm>
#include <chrono>

namespace testsupport {

// The longest time the thread of the event loop went without turning it: a timer asks to run
// every millisecond, and the longest gap between two of its runs is how long something else
// held the thread (a call that blocks, a long computation). Made, restarted and read on that
// thread; a hold that never ends is never read, and is caught by the test's own time limit.
class ThreadHoldProbe final {
public:
    using Milliseconds = std::chrono::duration<double, std::milli>;

    ThreadHoldProbe() {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start(1);
    }

    // Forgets the holds seen so far.
    void restart() {
        m_longest = {};
        m_last = Clock::now();
    }
    // The longest hold since the probe was made or restarted, up to now.
    Milliseconds longest() {
        tick();
        return m_longest;
    }

private:
    using Clock = std::chrono::steady_clock;
    void tick() {
        const Clock::time_point now = Clock::now();
        m_longest = std::max<Milliseconds>(m_longest, now - m_last);
        m_last = now;
    }

    QTimer m_timer;
    Milliseconds m_longest{};
    Clock::time_point m_last = Clock::now();
};

} // namespace testsupport
