/*
 * Runs a SAT device on a pseudo-terminal. A serving thread polls the master, cuts what it reads
 * into lines and passes each line to answer(). answer() records the line, asks the SatResponder
 * and writes the reply as the current options shape it. Options, the request log, the reply count
 * and the responder are shared under m_mutex. m_arrived wakes waiters on requests and replies;
 * m_stopped ends the thread's sleeps on unplug or answerNow(). The hang-up modes swap the terminal
 * from inside the thread through hangUp().
 */
#include "tools/satsim/sat_simulator.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace satsim {
namespace {

// The longest any poll or pause lasts, which bounds how late the serving thread notices m_stop.
constexpr int kPollMillis = 20;
// 3 << 20 is 3,145,728 bytes.
constexpr std::size_t kFloodBytes = 3 << 20;
// The field of a reply that holds the CF-e document in base64, and how much noise damages it.
constexpr std::size_t kDocumentField = 6;
constexpr std::size_t kNoiseBytes = 8;

// The request line with its session number written without leading zeros.
std::string terse(const std::string& line) {
    // "2|000123|x" becomes "2|123|x"; a session made only of zeros becomes "0".
    const std::size_t first = line.find('|');
    const std::size_t second = line.find('|', first + 1);
    if (first == std::string::npos) {
        return line;
    }
    const std::string session = line.substr(first + 1, second - first - 1);
    const std::size_t digits = session.find_first_not_of('0');
    const std::string shortened = digits == std::string::npos ? "0" : session.substr(digits);
    return line.substr(0, first + 1) + shortened + (second == std::string::npos ? "" : line.substr(second));
}

// Adds one to the leading session number and pads it to six digits, so "000123|…" becomes
// "000124|…".
std::string withNextSession(const std::string& reply) {
    const std::size_t bar = reply.find('|');
    if (bar == std::string::npos) {
        return reply;
    }
    const long session = std::strtol(reply.substr(0, bar).c_str(), nullptr, 10);
    std::string next = std::to_string(session + 1);
    return std::string(next.size() < 6 ? 6 - next.size() : 0, '0') + next + reply.substr(bar);
}

// The reply with the middle of its CF-e document overwritten by bytes that are no base64; a
// reply without one stays as it is.
std::string withDamagedDocument(const std::string& reply) {
    std::size_t start = 0;
    // Skips six bars, so start lands at the beginning of the seventh field; with fewer bars start
    // ends as npos.
    for (std::size_t field = 0; field < kDocumentField && start != std::string::npos; ++field) {
        start = reply.find('|', start);
        start = start == std::string::npos ? start : start + 1;
    }
    if (start == std::string::npos) {
        return reply;
    }
    const std::size_t end = std::min(reply.find('|', start), reply.size());
    // Fields shorter than 32 bytes are left alone. Otherwise eight '*' overwrite the middle: for a
    // 100-byte field, bytes 50 to 57 of it.
    if (end - start < 4 * kNoiseBytes) {
        return reply;
    }
    std::string damaged = reply;
    damaged.replace(start + (end - start) / 2, kNoiseBytes, kNoiseBytes, '*');
    return damaged;
}

// The reply with its line end, between the stray lines the options ask for.
std::string burst(const std::string& reply, const std::string& eol, const SimulatorOptions& options) {
    // With strayBefore "X", strayAfter "Y" and eol "\n", a reply R becomes "X\nR\nY\n".
    std::string bytes = reply + eol;
    if (!options.strayBefore.empty()) {
        bytes.insert(0, options.strayBefore + eol);
    }
    if (!options.strayAfter.empty()) {
        bytes += options.strayAfter + eol;
    }
    return bytes;
}

bool isFiscal(const std::string& line) {
    // Only a code written as the single digit 2 or 3 counts; "02|" does not.
    return line.rfind("2|", 0) == 0 || line.rfind("3|", 0) == 0;
}

bool losesFiscal(AnswerMode mode) {
    return mode == AnswerMode::RequestLost || mode == AnswerMode::ReplyLost ||
           mode == AnswerMode::ReplyLostAndGone;
}

} // namespace

SatSimulator::SatSimulator(std::filesystem::path publishRoot, std::string activationCode)
    : m_responder(std::move(activationCode)) {
    if (!publishRoot.empty()) {
        m_publisher = std::make_unique<DevicePublisher>(std::move(publishRoot));
    }
    // Opens a terminal, publishes it when there is a publisher, and starts serving it.
    replug();
}

SatSimulator::~SatSimulator() {
    unplug();
}

void SatSimulator::setOptions(const SimulatorOptions& options) {
    std::lock_guard lock(m_mutex);
    m_options = options;
}

SimulatorOptions SatSimulator::options() const {
    std::lock_guard lock(m_mutex);
    return m_options;
}

std::string SatSimulator::portPath() const {
    std::lock_guard lock(m_mutex);
    if (m_publisher) {
        return m_publisher->portPath().string();
    }
    return m_terminal ? m_terminal->slavePath() : std::string();
}

std::filesystem::path SatSimulator::sysfsRoot() const {
    return m_publisher ? m_publisher->sysfsRoot() : std::filesystem::path();
}

std::filesystem::path SatSimulator::deviceFolder() const {
    return m_publisher ? m_publisher->deviceFolder() : std::filesystem::path();
}

std::vector<std::string> SatSimulator::requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::size_t SatSimulator::salesIssued() const {
    std::lock_guard lock(m_mutex);
    return m_responder.salesIssued();
}

std::size_t SatSimulator::cancellationsIssued() const {
    std::lock_guard lock(m_mutex);
    return m_responder.cancellationsIssued();
}

bool SatSimulator::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_mutex);
    return m_arrived.wait_for(lock, timeout, [&] { return m_requests.size() >= count; });
}

bool SatSimulator::waitForReplies(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_mutex);
    return m_arrived.wait_for(lock, timeout, [&] { return m_replies >= count; });
}

void SatSimulator::unplug() {
    // The thread is joined before the mutex is taken, because serve() takes the same mutex and
    // would never finish.
    stopServing();
    std::lock_guard lock(m_mutex);
    if (m_terminal) {
        m_terminal->close();
        m_terminal.reset();
    }
    if (m_publisher) {
        m_publisher->withdraw();
    }
}

void SatSimulator::replug() {
    unplug();
    {
        std::lock_guard lock(m_mutex);
        m_terminal = std::make_unique<PseudoTerminal>();
        if (m_publisher) {
            m_publisher->publish(m_terminal->slavePath());
        }
    }
    startServing();
}

bool SatSimulator::plugged() const {
    std::lock_guard lock(m_mutex);
    return m_terminal != nullptr;
}

void SatSimulator::startServing() {
    m_stop = false;
    // The thread receives the master by value and keeps it until hangUp() hands it a new one.
    m_thread = std::thread(&SatSimulator::serve, this, m_terminal->master());
}

void SatSimulator::stopServing() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex, so a thread inside pause() or think() cannot check the flag and
        // then miss the wake-up.
        m_stop = true;
    }
    m_stopped.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void SatSimulator::serve(int master) {
    std::string pending;
    char chunk[65536];
    while (!m_stop) {
        // A stalled device stops reading, so what programs write piles up in the terminal.
        if (options().stalled) {
            pause(std::chrono::milliseconds(kPollMillis));
            continue;
        }
        pollfd entry{master, POLLIN, 0};
        if (poll(&entry, 1, kPollMillis) <= 0) {
            continue;
        }
        const ssize_t n = ::read(master, chunk, sizeof chunk);
        if (n <= 0) {
            // Nobody has the port open (a program that had it ended): wait for the next one.
            pause(std::chrono::milliseconds(kPollMillis));
            continue;
        }
        pending.append(chunk, static_cast<std::size_t>(n));
        // Only whole lines are answered; a partial line waits in pending for the next read.
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (!answer(master, line)) {
                // The mode is read before hangUp() resets it to Normal. Bytes already read came
                // from the old terminal, so they are dropped.
                master = hangUp(options().mode != AnswerMode::ReplyLostAndGone);
                pending.clear();
                // With no terminal to come back to, the thread ends; a later unplug() or replug()
                // joins it.
                if (master < 0)
                    return;
            }
        }
    }
}

bool SatSimulator::answer(int master, const std::string& received) {
    // The options are copied once, so a setOptions() during this answer affects only the next one.
    SimulatorOptions options;
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(received);
        options = m_options;
    }
    std::string line = received;
    std::erase(line, '\r');
    m_arrived.notify_all();
    if (options.mode == AnswerMode::Silent) {
        return true;
    }
    const bool lost = losesFiscal(options.mode) && isFiscal(line);
    if (lost && options.mode == AnswerMode::RequestLost) {
        // Returning before the responder is asked means no sale or cancellation is made.
        return false;
    }
    const bool withheld = options.mode == AnswerMode::ReplyWithheld && isFiscal(line);
    const std::string eol = options.crlf ? "\r\n" : "\n";
    // The echo goes back at once; the reply follows after the device's thinking time.
    if ((options.echo || options.mode == AnswerMode::EchoOnly) && !withheld) {
        writeAll(master, (options.terseEcho ? terse(line) : line) + eol, options);
    }
    std::string reply;
    {
        std::lock_guard lock(m_mutex);
        // The responder is asked even when the reply will be cut short or withheld, so the
        // document is still issued and counted.
        reply = m_responder.answer(line);
    }
    if (lost) {
        // Only the first lostReplyBytes bytes go out, none when it is 0; returning false makes
        // serve() hang up.
        writeAll(master, reply.substr(0, std::min(options.lostReplyBytes, reply.size())), options);
        return false;
    }
    if (withheld) {
        std::lock_guard lock(m_mutex);
        // Only one fiscal request is withheld; the next one is answered normally.
        m_options.mode = AnswerMode::Normal;
        return true;
    }
    // A line that is not a request gets no reply, though it may already have been echoed.
    if (options.mode == AnswerMode::EchoOnly || reply.empty()) {
        return true;
    }
    if (options.mode == AnswerMode::Garbage) {
        reply = "\x7f\x01 ruido na linha";
    } else if (options.mode == AnswerMode::OtherSession) {
        reply = withNextSession(reply);
    } else if (options.mode == AnswerMode::DocumentDamaged) {
        reply = withDamagedDocument(reply);
    } else if (options.mode == AnswerMode::Flood) {
        // The flood takes the place of the reply and is not counted in m_replies.
        writeAll(master, std::string(kFloodBytes, 'A'), options);
        return true;
    }
    // A reply is counted only when the thinking time ends without an unplug and the whole burst is
    // written.
    if (think(options.replyDelay) && writeAll(master, burst(reply, eol, options), options)) {
        {
            std::lock_guard lock(m_mutex);
            ++m_replies;
        }
        m_arrived.notify_all();
    }
    return true;
}

int SatSimulator::hangUp(bool comesBack) {
    std::lock_guard lock(m_mutex);
    m_options.mode = AnswerMode::Normal;
    const std::unique_ptr<PseudoTerminal> dropped = std::move(m_terminal);
    // The new port is published before the old one hangs up: a program that sees the hang-up
    // finds the device again at once.
    if (comesBack) {
        m_terminal = std::make_unique<PseudoTerminal>();
        if (m_publisher) {
            m_publisher->publish(m_terminal->slavePath());
        }
    } else if (m_publisher) {
        m_publisher->withdraw();
    }
    dropped->close();
    // -1 tells serve() to stop.
    return m_terminal ? m_terminal->master() : -1;
}

bool SatSimulator::pause(std::chrono::milliseconds pause) {
    std::unique_lock lock(m_mutex);
    // True when the full pause passed; false as soon as m_stop is set.
    return !m_stopped.wait_for(lock, pause, [this] { return m_stop.load(); });
}

bool SatSimulator::think(std::chrono::milliseconds pause) {
    std::unique_lock lock(m_mutex);
    m_stopped.wait_for(lock, pause, [this] { return m_stop || m_hurried; });
    // Cleared after each wait, so one answerNow() made while no reply is under way shortens only
    // the next thinking time.
    m_hurried = false;
    return !m_stop;
}

void SatSimulator::answerNow() {
    {
        std::lock_guard lock(m_mutex);
        m_hurried = true;
    }
    m_stopped.notify_all();
}

bool SatSimulator::writeAll(int master, const std::string& bytes, const SimulatorOptions& options) {
    // With chunkSize 0, everything goes in one call. Otherwise each call writes at most chunkSize
    // bytes, with chunkPause between pieces but not after the last.
    const std::size_t piece = options.chunkSize ? options.chunkSize : bytes.size();
    std::size_t sent = 0;
    while (sent < bytes.size() && !m_stop) {
        const ssize_t n = ::write(master, bytes.data() + sent, std::min(piece, bytes.size() - sent));
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            if (options.chunkSize && sent < bytes.size() && !pause(options.chunkPause)) {
                break;
            }
            continue;
        }
        // The master is non-blocking: a full terminal gives EAGAIN. That, or a zero-byte write,
        // waits up to kPollMillis for room and then retries.
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            return false;
        }
        pollfd entry{master, POLLOUT, 0};
        poll(&entry, 1, kPollMillis);
    }
    // False when an unplug or an interrupted pause cut the write short.
    return sent == bytes.size();
}

} // namespace satsim
