/*
 * Runs the printer's single background thread, which polls a wake pipe, the listening socket, the
 * accepted TCP client and the pseudo-terminal master, records every byte read and turns rule
 * matches into timed answers. Public methods change shared state under m_mutex, then write to the
 * wake pipe so the poll returns early and the thread sees the change. Waiting methods block on
 * m_changed, which the thread notifies after reading, sending or dropping a link. Received bytes
 * go from onData to matchRules, into m_outgoing, and out through sendDue; closeClient files a TCP
 * connection's bytes in m_finished.
 */
#include "tools/fakeprinter/fake_printer.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace fakeprinter {

namespace fs = std::filesystem;

namespace {

// Spacing between the single bytes of an answer in Mode::Pieces: a 3-byte answer goes out at
// delay, delay + 30 ms and delay + 60 ms.
constexpr auto kPieceGap = std::chrono::milliseconds(30);

// Reads errno when called, so it must follow the failing system call directly, before anything
// else can change errno.
[[noreturn]] void fail(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), "fake printer: " + what);
}

void writeText(const fs::path& file, const std::string& text) {
    std::ofstream out(file);
    out << text << '\n';
}

// Four lower-case hex digits, the form sysfs shows ids in; the mask keeps only the low 16 bits, so
// 0x13A21 gives "3a21".
std::string hex4(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04x", value & 0xFFFF);
    return text;
}

} // namespace

FakePrinter::FakePrinter(std::string modelName) : m_model(std::move(modelName)) {
    // The pipe is non-blocking so wake() never stalls on a full pipe and run() can drain it until
    // read fails.
    if (::pipe2(m_wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        fail("pipe");
    // Built-in answers to DLE EOT 1, 2, 4 and 20; setStatus replaces the entry with the same query
    // or appends one, and matchRules tries these after the caller's rules and before defaultRules.
    m_statusRules = {{std::string("\x10\x04\x01", 3), "\x16", {}},
                     {std::string("\x10\x04\x02", 3), "\x12", {}},
                     {std::string("\x10\x04\x04", 3), "\x12", {}},
                     {std::string("\x10\x04\x14", 3), std::string("\x01\x02\x00", 3), {}}};
    // Started last, because run() uses the pipe and the rule tables at once.
    m_thread = std::thread([this] { run(); });
}

FakePrinter::~FakePrinter() {
    {
        std::lock_guard lock(m_mutex);
        // The flag is set under the lock and the pipe is woken, so the thread leaves its poll on
        // the next pass instead of after the 200 ms timeout.
        m_stop = true;
    }
    wake();
    m_thread.join();
    // After join no other thread touches these descriptors, so they are closed without the lock.
    for (int fd : {m_listenFd, m_clientFd, m_ptyMaster, m_ptySlave, m_wakePipe[0], m_wakePipe[1]})
        if (fd >= 0)
            ::close(fd);
}

std::vector<Rule> FakePrinter::defaultRules() const {
    // Rebuilt on each match from the model name, so GS I 67 answers "_" + name + NUL, e.g. "_Z3"
    // and a NUL byte.
    const std::string nul(1, '\0');
    return {
        {"\x1D\x49\x43", "_" + m_model + nul, {}},
        {"~HI", "\x02" + m_model + ",V1.00,8,2048KB\x03", {}},
        {std::string("\x1D\x49\x01\x31", 4), "\x01", {}},
        {std::string("\x1D\x49\x02\x32", 4), "\x02", {}},
        {"\x1D\x49\x41", "_1.00.07" + nul, {}},
        {"\x1D\x49\x42", "_ORN" + nul, {}},
        {"\x1D\x49\x44", "_SN000123" + nul, {}},
        {"\x1D\x49\x45", "_PT-BR" + nul, {}},
    };
}

void FakePrinter::wake() {
    // The byte only makes the pipe readable; a failed write is ignored because a full pipe already
    // wakes the poll.
    const char byte = 1;
    [[maybe_unused]] auto ignored = ::write(m_wakePipe[1], &byte, 1);
}

int FakePrinter::listenTcp(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        fail("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    // SO_REUSEADDR lets a fixed port be bound again soon after a previous listener on it closed.
    const int reuse = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    // With port 0 the kernel picks a free port; getsockname reads back the one chosen, which is
    // returned.
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        fail("listen");
    {
        std::lock_guard lock(m_mutex);
        m_listenFd = fd;
    }
    // Makes run() rebuild its poll set so it starts watching the new listener.
    wake();
    return ntohs(address.sin_port);
}

std::string FakePrinter::openPty() {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
        fail("pseudo-terminal");
    // ptsname returns a static buffer, so its text is copied at once.
    const std::string path = ::ptsname(master);
    // The device side stays open here, raw, so the master never sees a hang-up between
    // clients and no byte is echoed or translated.
    const int slave = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0)
        fail("open " + path);
    termios mode{};
    ::tcgetattr(slave, &mode);
    ::cfmakeraw(&mode);
    ::tcsetattr(slave, TCSANOW, &mode);
    {
        std::lock_guard lock(m_mutex);
        m_ptyMaster = master;
        m_ptySlave = slave;
    }
    // Makes run() start polling the master.
    wake();
    return path;
}

void FakePrinter::publishUsb(const fs::path& root, int vendorId, int productId, int index) {
    // Index 0 gives lp0 on port 1-1: ids in sys/devices/usb1/1-1, the interface folder 1-1:1.0
    // below it, and class/usbmisc/lp0/device linking to that interface.
    const std::string lp = "lp" + std::to_string(index);
    const std::string port = "1-" + std::to_string(index + 1);
    const fs::path device = root / "sys" / "devices" / "usb1" / port;
    const fs::path interface = device / (port + ":1.0");
    const fs::path classFolder = root / "sys" / "class" / "usbmisc" / lp;
    fs::create_directories(interface);
    fs::create_directories(classFolder);
    fs::create_directories(root / "dev" / "usb");
    writeText(device / "idVendor", hex4(vendorId));
    writeText(device / "idProduct", hex4(productId));
    fs::create_symlink(interface, classFolder / "device");
    // The device node is a symbolic link to the pseudo-terminal's device side; create_symlink
    // throws if either link already exists, so an index can be published once per root.
    fs::create_symlink(openPty(), root / "dev" / "usb" / lp);
}

void FakePrinter::addRule(Rule rule) {
    std::lock_guard lock(m_mutex);
    m_rules.push_back(std::move(rule));
}

void FakePrinter::setMode(Mode mode) {
    {
        std::lock_guard lock(m_mutex);
        m_mode = mode;
    }
    wake();
}

void FakePrinter::setStatus(int n, std::string answer, std::chrono::milliseconds delay) {
    std::lock_guard lock(m_mutex);
    // Only the low byte of n reaches the query; an existing entry keeps its place in the table, a
    // new one goes after the built-in entries.
    const std::string query{'\x10', '\x04', static_cast<char>(n)};
    for (auto& rule : m_statusRules)
        if (rule.pattern == query) {
            rule.answer = std::move(answer);
            rule.delay = delay;
            return;
        }
    m_statusRules.push_back({query, std::move(answer), delay});
}

std::string FakePrinter::received() const {
    std::lock_guard lock(m_mutex);
    return m_received;
}

void FakePrinter::clearReceived() {
    std::lock_guard lock(m_mutex);
    m_received.clear();
    // Emptying the unmatched tail too keeps a pattern from completing across the cleared bytes.
    m_unmatched.clear();
}

bool FakePrinter::waitForBytes(std::size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_received.size() >= count; });
}

bool FakePrinter::waitForAnswersSent(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_outgoing.empty(); });
}

void FakePrinter::dropLink() {
    {
        std::lock_guard lock(m_mutex);
        m_dropRequested = true;
    }
    wake();
    std::unique_lock lock(m_mutex);
    // Waits at most 2 s for run() to close the link and clear the flag, and returns without error
    // if it does not.
    m_changed.wait_for(lock, std::chrono::seconds(2), [&] { return !m_dropRequested; });
}

bool FakePrinter::waitForPeerClose(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_peerClosed; });
}

int FakePrinter::connectionsAccepted() const {
    std::lock_guard lock(m_mutex);
    return m_accepted;
}

std::vector<std::string> FakePrinter::finishedConnections() const {
    std::lock_guard lock(m_mutex);
    return m_finished;
}

std::vector<std::string> FakePrinter::waitForFinishedConnections(std::size_t count,
                                                                 std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, timeout, [&] { return m_finished.size() >= count; });
    return m_finished;
}

int FakePrinter::linkFd() const {
    // The TCP client takes precedence over the pseudo-terminal; -1 when neither is open. Called
    // with the lock held.
    return m_clientFd >= 0 ? m_clientFd : m_ptyMaster;
}

// Answers queued for the closed link are dropped. A TCP connection's bytes are filed in m_finished
// even when empty; the pseudo-terminal keeps no per-connection record and its device side stays
// open.
void FakePrinter::closeClient() {
    if (m_clientFd >= 0) {
        ::close(m_clientFd);
        m_clientFd = -1;
        m_finished.push_back(std::move(m_connection));
        m_connection.clear();
    } else if (m_ptyMaster >= 0) {
        ::close(m_ptyMaster);
        m_ptyMaster = -1;
    }
    m_outgoing.clear();
}

// Called by run() with the lock held; waiters are notified only after any answers are queued.
void FakePrinter::onData(const char* data, std::size_t size) {
    m_received.append(data, size);
    m_unmatched.append(data, size);
    matchRules();
    m_changed.notify_all();
}

// Answers every rule pattern found in the bytes not yet matched, earliest first; the caller's
// rules win over the built-in ones at the same place.
void FakePrinter::matchRules() {
    // Copied on every call, so rules added in the meantime take part. Because the comparison below
    // is strict, on a tie in position the rule that comes first in this order is kept.
    std::vector<Rule> rules = m_rules;
    rules.insert(rules.end(), m_statusRules.begin(), m_statusRules.end());
    for (auto& rule : defaultRules())
        rules.push_back(std::move(rule));
    for (;;) {
        const Rule* found = nullptr;
        std::size_t at = std::string::npos;
        for (const auto& rule : rules) {
            // A missing pattern gives npos, never below the starting value of at, so found stays
            // null when nothing matches.
            const std::size_t position = m_unmatched.find(rule.pattern);
            if (position < at) {
                at = position;
                found = &rule;
            }
        }
        if (!found)
            break;
        // Erases up to the end of the match, so each occurrence is answered once and earlier bytes
        // can no longer start a match.
        m_unmatched.erase(0, at + found->pattern.size());
        // Silent still consumes the match, so it is never answered later.
        if (m_mode == Mode::Silent)
            continue;
        if (m_mode == Mode::DropOnQuery) {
            // Returns without trimming the tail; run() closes the link on its next pass.
            m_dropRequested = true;
            return;
        }
        auto when = std::chrono::steady_clock::now() + found->delay;
        if (m_mode == Mode::Pieces) {
            for (char byte : found->answer) {
                m_outgoing.push_back({when, std::string(1, byte)});
                when += kPieceGap;
            }
        } else {
            // sendDue only looks at the front of the queue, so answers leave in queue order: a
            // later answer with a shorter delay waits behind an earlier one with a longer delay.
            m_outgoing.push_back({when, found->answer});
        }
    }
    // Keep a tail long enough to complete a pattern split across reads.
    if (m_unmatched.size() > 16)
        m_unmatched.erase(0, m_unmatched.size() - 16);
}

// With no link open, due answers are discarded yet still leave the queue, which satisfies
// waitForAnswersSent.
void FakePrinter::sendDue() {
    const auto now = std::chrono::steady_clock::now();
    const int fd = linkFd();
    while (!m_outgoing.empty() && m_outgoing.front().when <= now) {
        if (fd >= 0) {
            const std::string& bytes = m_outgoing.front().bytes;
            [[maybe_unused]] auto ignored = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            // send fails with ENOTSOCK on the pseudo-terminal master, so those bytes go through
            // write instead.
            if (ignored < 0 && errno == ENOTSOCK)
                ignored = ::write(fd, bytes.data(), bytes.size());
        }
        m_outgoing.erase(m_outgoing.begin());
        m_changed.notify_all();
    }
}

void FakePrinter::run() {
    // The lock is held everywhere except around poll, so a public call waits at most one pass.
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        if (m_dropRequested) {
            closeClient();
            m_dropRequested = false;
            m_changed.notify_all();
        }
        sendDue();
        std::vector<pollfd> fds{{m_wakePipe[0], POLLIN, 0}};
        const bool reading = m_mode != Mode::Stalled;
        // While a TCP client is connected the listener is not polled, so a second client waits in
        // the backlog until the first ends; Stalled stops polling the readers, so the sender's
        // buffers fill.
        if (m_clientFd >= 0 && reading)
            fds.push_back({m_clientFd, POLLIN, 0});
        else if (m_listenFd >= 0 && m_clientFd < 0)
            fds.push_back({m_listenFd, POLLIN, 0});
        if (m_ptyMaster >= 0 && reading)
            fds.push_back({m_ptyMaster, POLLIN, 0});
        // Polls for at most 200 ms, or less when the earliest queued answer is due sooner; a due
        // time already past clamps to 0.
        int timeout = 200;
        if (!m_outgoing.empty()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                m_outgoing.front().when - std::chrono::steady_clock::now());
            timeout = static_cast<int>(std::clamp<long long>(left.count(), 0, 200));
        }
        lock.unlock();
        ::poll(fds.data(), fds.size(), timeout);
        lock.lock();
        // The lock was released during poll, so each ready descriptor is compared with the current
        // fields; one closed in the meantime matches none of them and is skipped.
        for (const auto& entry : fds) {
            if (!(entry.revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            if (entry.fd == m_wakePipe[0]) {
                char drain[64];
                // Reads until the non-blocking pipe is empty, so one pass clears any number of
                // wakes.
                while (::read(m_wakePipe[0], drain, sizeof drain) > 0) {
                }
            } else if (entry.fd == m_listenFd && m_clientFd < 0) {
                // On failure m_clientFd stays -1 and the listener is polled again on the next
                // pass.
                m_clientFd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
                if (m_clientFd >= 0) {
                    ++m_accepted;
                    m_peerClosed = false;
                }
            } else if (entry.fd == m_clientFd || entry.fd == m_ptyMaster) {
                char buffer[4096];
                const ssize_t n = ::read(entry.fd, buffer, sizeof buffer);
                if (n > 0) {
                    if (entry.fd == m_clientFd)
                        m_connection.append(buffer, static_cast<std::size_t>(n));
                    onData(buffer, static_cast<std::size_t>(n));
                } else if (entry.fd == m_clientFd && (n == 0 || errno != EAGAIN)) {
                    closeClient();
                    m_peerClosed = true;
                    m_changed.notify_all();
                }
            }
        }
    }
}

} // namespace fakeprinter
