#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A printer's TCP port on loopback: accepts connections on a thread of its own and keeps the
// bytes of each connection once the sender has finished.
class LoopbackListener {
public:
    LoopbackListener();
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    int port() const { return m_port; }
    // The bytes of every finished connection, once `count` have finished or `timeout` passed.
    std::vector<std::string> waitForJobs(std::size_t count, std::chrono::milliseconds timeout);

private:
    void serve();

    int m_socket = -1;
    int m_port = 0;
    bool m_stopping = false;
    std::mutex m_mutex;
    std::condition_variable m_finished;
    std::vector<std::string> m_jobs;
    std::thread m_thread;
};

} // namespace testsupport
