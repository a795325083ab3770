/*
 * A TCP listener on a loopback port that the system picks. The constructor binds, reads the port
 * back and starts serve on its own thread. serve accepts one connection at a time, reads until the
 * sender closes, stores the bytes and wakes waitForJobs. The destructor raises the stop flag under
 * the mutex, joins the thread and closes the socket.
 */
#include "platform/spooler/loopback_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testsupport {

LoopbackListener::LoopbackListener() {
    m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // sin_port stays 0, so the kernel picks a free port, which getsockname then reads back.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(m_socket, 4) != 0 ||
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("loopback listener could not bind");
    m_port = ntohs(address.sin_port);
    // The thread starts last, once m_socket and m_port are set.
    m_thread = std::thread([this] { serve(); });
}

LoopbackListener::~LoopbackListener() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_thread.join();
    ::close(m_socket);
}

std::vector<std::string> LoopbackListener::waitForJobs(std::size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    // When the timeout passes, this returns whatever has finished, which may be fewer than count;
    // callers check the size.
    m_finished.wait_for(lock, timeout, [&] { return m_jobs.size() >= count; });
    return m_jobs;
}

// Polls so the destructor can stop it; each connection is read to its end, then closed.
void LoopbackListener::serve() {
    while (true) {
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping)
                return;
        }
        pollfd waiting{m_socket, POLLIN, 0};
        // The 50 ms poll bounds how long the destructor waits for the thread to see m_stopping. A
        // poll error just loops again.
        if (::poll(&waiting, 1, 50) <= 0)
            continue;
        const int connection = ::accept(m_socket, nullptr, nullptr);
        if (connection < 0)
            continue;
        std::string bytes;
        char buffer[4096];
        // read returns 0 when the sender closes; an error also ends the loop and keeps the bytes
        // read so far. While one connection is read, later ones wait in the backlog of 4.
        for (ssize_t n; (n = ::read(connection, buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, static_cast<std::size_t>(n));
        ::close(connection);
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(bytes));
        m_finished.notify_all();
    }
}

} // namespace testsupport
