/*
 * Runs a private cupsd in the foreground from a temporary folder, with its own configuration,
 * spool, cache, state and log folders and a Unix socket as its only listener. The constructor
 * waits until the socket accepts, then points the CUPS client library at it through CUPS_SERVER.
 * The destructor stops the process and clears that variable. Queues are added and removed with
 * lpadmin, and jobs are queried through the library.
 */
#include "private_cupsd.h"

#include <arpa/inet.h>
#include <cups/cups.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace testsupport {
namespace {

// A successful connect means cupsd is listening. The path is cut to fit sun_path, leaving room for
// the terminating zero.
bool accepts(const std::string& socketPath) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

// The command runs through the shell; any nonzero exit throws with the command in the message.
void run(const std::string& command) {
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("failed: " + command);
}

} // namespace

PrivateCupsd::PrivateCupsd() {
    namespace fs = std::filesystem;
    const fs::path root = m_folder.path();
    // The backend runs as an unprivileged user and must reach the spooled files.
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    for (const char* dir : {"conf", "spool", "cache", "state", "tmp", "log"})
        fs::create_directories(root / dir);
    m_socket = (root / "cups.sock").string();
    // Listens only on the socket, turns off browsing and the web interface, needs no
    // authentication, and allows every operation to everyone.
    writeFile(root / "cupsd.conf",
              "Listen " + m_socket +
                  "\nLogLevel info\nBrowsing Off\nWebInterface No\nDefaultAuthType None\n"
                  "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                  "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                  "    Allow all\n  </Limit>\n</Policy>\n");
    // Points every place cupsd writes into the folder, so it touches no system locations.
    writeFile(root / "cups-files.conf",
              "ServerRoot " + (root / "conf").string() + "\nRequestRoot " + (root / "spool").string() +
                  "\nCacheDir " + (root / "cache").string() + "\nStateDir " + (root / "state").string() +
                  "\nTempDir " + (root / "tmp").string() + "\nPrintcap " + (root / "printcap").string() +
                  "\nErrorLog " + (root / "log/error_log").string() + "\nAccessLog " +
                  (root / "log/access_log").string() + "\nPageLog " + (root / "log/page_log").string() +
                  "\n");
    const std::string conf = (root / "cupsd.conf").string();
    const std::string files = (root / "cups-files.conf").string();
    char* argv[] = {const_cast<char*>("cupsd"),
                    const_cast<char*>("-f"),
                    const_cast<char*>("-c"),
                    const_cast<char*>(conf.c_str()),
                    const_cast<char*>("-s"),
                    const_cast<char*>(files.c_str()),
                    nullptr};
    // -f keeps cupsd in the foreground, so m_pid is the scheduler itself, which the destructor can
    // signal and wait for.
    if (posix_spawnp(&m_pid, "cupsd", nullptr, nullptr, argv, environ) != 0)
        throw std::runtime_error("cupsd could not be started (is the cups-daemon package installed?)");
    // Up to 100 tries, 50 ms apart, gives cupsd about 5 seconds to come up.
    for (int attempt = 0; attempt < 100 && !accepts(m_socket); ++attempt)
        ::usleep(50'000);
    if (!accepts(m_socket))
        throw std::runtime_error("cupsd did not come up: " + errorLogTail());
    ::setenv("CUPS_SERVER", m_socket.c_str(), 1);
    // Passing nullptr makes the library drop its chosen server and find it again, now from
    // CUPS_SERVER.
    cupsSetServer(nullptr);
}

PrivateCupsd::~PrivateCupsd() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
    ::unsetenv("CUPS_SERVER");
    // Resets the library's server again, so later clients no longer reach the stopped scheduler's
    // socket.
    cupsSetServer(nullptr);
}

void PrivateCupsd::addRawQueue(const std::string& name, int port) {
    run("lpadmin -p " + name + " -E -v socket://127.0.0.1:" + std::to_string(port) + " 2>/dev/null");
}

void PrivateCupsd::removeQueue(const std::string& name) {
    run("lpadmin -x " + name);
}

std::vector<std::string> PrivateCupsd::completedJobTitles() const {
    cups_job_t* jobs = nullptr;
    // CUPS_HTTP_DEFAULT reaches the server set in the constructor; a null destination asks about
    // every queue. A negative count on error skips the loop.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_COMPLETED);
    std::vector<std::string> titles;
    for (int i = 0; i < count; ++i)
        titles.emplace_back(jobs[i].title);
    cupsFreeJobs(count, jobs);
    return titles;
}

std::string PrivateCupsd::errorLogTail() const {
    std::ifstream log(m_folder.file("log/error_log"));
    std::stringstream text;
    text << log.rdbuf();
    const std::string all = text.str();
    // Keeps only the last 2000 characters, so the exception message stays short and shows the
    // latest errors.
    return all.size() > 2000 ? all.substr(all.size() - 2000) : all;
}

// The same listener as in loopback_listener.cpp: it binds port 0 on loopback and reads back the
// port it was given.
LoopbackListener::LoopbackListener() {
    m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(m_socket, 4) != 0 ||
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("loopback listener could not bind");
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
}

// Sets the flag under the mutex; serve sees it within one 50 ms poll, so join returns soon.
LoopbackListener::~LoopbackListener() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_thread.join();
    ::close(m_socket);
}

// wait_for checks the predicate before it waits, so jobs that finished earlier are counted.
std::vector<std::string> LoopbackListener::waitForJobs(std::size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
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
        // The poll timeout keeps accept from blocking, so the stop flag is checked every 50 ms.
        pollfd waiting{m_socket, POLLIN, 0};
        if (::poll(&waiting, 1, 50) <= 0)
            continue;
        const int connection = ::accept(m_socket, nullptr, nullptr);
        if (connection < 0)
            continue;
        std::string bytes;
        char buffer[4096];
        for (ssize_t n; (n = ::read(connection, buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, static_cast<std::size_t>(n));
        ::close(connection);
        // The connection is closed before the lock is taken, so waiters are woken only for
        // complete jobs.
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(bytes));
        m_finished.notify_all();
    }
}

} // namespace testsupport
