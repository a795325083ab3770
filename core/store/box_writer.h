#pragma once

#include "core/store/box_file.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace store {

// Appends frames to a box file on its own thread, in the order they were queued, so the
// caller never waits for the disk. Destruction finishes every queued frame first.
class BoxWriter final {
public:
    // Called on the writer's thread once a frame is written (`failure` null) or could not be
    // written (`failure` holds the reason).
    using DoneHandler = std::function<void(quint64 sequence, const QString* failure)>;

    BoxWriter(std::unique_ptr<BoxFile> file, DoneHandler onDone);
    ~BoxWriter();
    BoxWriter(const BoxWriter&) = delete;
    BoxWriter& operator=(const BoxWriter&) = delete;

    // Queues one frame; returns at once. Thread-safe.
    void enqueue(quint64 sequence, QByteArray plaintext);
    // Returns when every frame queued before the call is written (or has failed).
    void flush();

private:
    struct Job {
        quint64 sequence;
        QByteArray plaintext;
    };
    void run();

    std::unique_ptr<BoxFile> m_file;
    DoneHandler m_onDone;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Job> m_queue;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_thread; // last: starts once everything above exists
};

} // namespace store
