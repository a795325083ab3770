#pragma once

#include "support/temp_folder.h"

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A CUPS server of the test's own: cupsd in the foreground with its configuration, socket,
// spool, cache and logs in a private folder, listening only on a unix socket there. Points
// CUPS_SERVER at that socket, so libcups and the command-line tools of this process talk to it.
// Throws std::runtime_error, with the end of its error log, when cupsd does not come up.
class PrivateCupsd {
public:
    PrivateCupsd();
    ~PrivateCupsd();
    PrivateCupsd(const PrivateCupsd&) = delete;
    PrivateCupsd& operator=(const PrivateCupsd&) = delete;

    // Adds an enabled raw queue `name` that sends its jobs to 127.0.0.1:`port`.
    void addRawQueue(const std::string& name, int port);
    void removeQueue(const std::string& name);
    // The titles of the jobs the server has completed, oldest first.
    std::vector<std::string> completedJobTitles() const;

private:
    std::string errorLogTail() const;

    TempFolder m_folder;
    std::string m_socket;
    pid_t m_pid = -1;
};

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
