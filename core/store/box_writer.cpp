/*
 * Runs one thread that takes queued frames in order, appends each to the box file and reports
 * every outcome through the done handler, also on that thread.
 */
#include "core/store/box_writer.h"

#include "core/store/store_error.h"

namespace store {

BoxWriter::BoxWriter(std::unique_ptr<BoxFile> file, DoneHandler onDone)
    : m_file(std::move(file)), m_onDone(std::move(onDone)), m_thread([this] { run(); }) {}

BoxWriter::~BoxWriter() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void BoxWriter::enqueue(quint64 sequence, QByteArray plaintext) {
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back({sequence, std::move(plaintext)});
    }
    m_wake.notify_one();
}

void BoxWriter::flush() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_queue.empty() && !m_busy; });
}

void BoxWriter::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty())
            return; // stopping, and nothing is left to write
        Job job = std::move(m_queue.front());
        m_queue.pop_front();
        // m_busy lets flush() wait for a frame already taken off the queue but still being
        // written; the lock is dropped during the write so enqueue() never waits for the disk.
        m_busy = true;
        lock.unlock();
        try {
            m_file->append(job.plaintext);
            m_onDone(job.sequence, nullptr);
        } catch (const StoreError& error) {
            const QString reason = QString::fromUtf8(error.what());
            m_onDone(job.sequence, &reason);
        }
        lock.lock();
        m_busy = false;
        if (m_queue.empty())
            m_idle.notify_all();
    }
}

} // namespace store
