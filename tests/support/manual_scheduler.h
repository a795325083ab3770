#pragma once

#include "core/runtime/scheduler.h"

#include <QPointer>

#include <algorithm>
#include <vector>

namespace testsupport {

// A scheduler whose time moves only when the test says so. Installs itself as the
// application's scheduler for its lifetime.
class ManualScheduler final : public runtime::Scheduler {
public:
    ManualScheduler() { install(this); }
    ~ManualScheduler() override { install(nullptr); }

    void after(std::chrono::milliseconds delay, QObject* context, std::function<void()> task) override {
        m_tasks.push_back({m_now + delay, {}, context, std::move(task)});
    }
    void every(std::chrono::milliseconds interval, QObject* context, std::function<void()> task) override {
        m_tasks.push_back({m_now + interval, interval, context, std::move(task)});
    }

    // Moves time forward, running every task that falls due, in order of due time.
    void advance(std::chrono::milliseconds by) {
        const auto target = m_now + by;
        while (true) {
            auto next = nextDue(target);
            if (next == m_tasks.end())
                break;
            m_now = next->due;
            Task task = *next;
            if (task.interval.count() > 0)
                next->due += task.interval;
            else
                m_tasks.erase(next);
            if (task.context)
                task.run();
        }
        m_now = target;
    }

    // The tasks that would still run: those whose context is alive.
    std::size_t pending() const {
        return static_cast<std::size_t>(std::count_if(
            m_tasks.begin(), m_tasks.end(), [](const Task& task) { return !task.context.isNull(); }));
    }

private:
    struct Task {
        std::chrono::milliseconds due;
        std::chrono::milliseconds interval;
        QPointer<QObject> context;
        std::function<void()> run;
    };

    std::vector<Task>::iterator nextDue(std::chrono::milliseconds limit) {
        auto best = m_tasks.end();
        for (auto it = m_tasks.begin(); it != m_tasks.end(); ++it)
            if (it->due <= limit && (best == m_tasks.end() || it->due < best->due))
                best = it;
        return best;
    }

    std::chrono::milliseconds m_now{0};
    std::vector<Task> m_tasks;
};

} // namespace testsupport
