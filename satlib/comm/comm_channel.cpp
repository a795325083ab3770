#include "satlib/comm/comm_channel.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

namespace Movanelib::Comm {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr std::size_t kReadChunk = 0x100000;
constexpr std::size_t kBitsPerByte = 10; // start, eight data bits, stop

milliseconds until(Clock::time_point deadline) {
    return std::max(milliseconds(0), std::chrono::ceil<milliseconds>(deadline - Clock::now()));
}

// True when `line` answers the reply's request and is not the echo of it.
bool isAnswer(std::string_view line, const ICommReceiveMessage& reply) {
    std::string bare(line);
    std::erase_if(bare, [](char c) { return c == '\r' || c == '\n'; });
    return !reply.isEcho(bare) && reply.answers(bare);
}

// Takes the complete lines off the front of `pending` and returns the first that answers
// `reply`, with its line end; echoes and lines that answer another request are dropped. An
// unfinished last line stays in `pending`.
std::optional<std::string> takeAnswer(std::string& pending, const ICommReceiveMessage& reply) {
    std::optional<std::string> answer;
    std::size_t start = 0;
    for (std::size_t end; !answer && (end = pending.find('\n', start)) != std::string::npos;
         start = end + 1) {
        const std::string_view line(pending.data() + start, end + 1 - start);
        if (isAnswer(line, reply)) {
            answer = std::string(line);
        }
    }
    pending.erase(0, start);
    return answer;
}

} // namespace

CommChannel::CommChannel(std::string portPath, ChannelTiming timing,
                         std::unique_ptr<platform::SerialPort> port)
    : m_portPath(std::move(portPath)), m_timing(timing), m_port(std::move(port)) {}

CommChannel::~CommChannel() {
    std::lock_guard lock(m_mutex);
    if (m_opened) {
        m_port->close();
        m_opened = false;
    }
}

bool CommChannel::open() {
    if (m_opened) {
        return false;
    }
    if (!m_port->open(m_portPath)) {
        if (m_port->lastError().inOpen) {
            std::cerr << "CreateFile failed with error: " << m_port->lastError().code << std::endl;
        }
        return false;
    }
    m_opened = true;
    m_lost = false;
    m_interrupted = false;
    return true;
}

bool CommChannel::close() {
    std::lock_guard lock(m_mutex);
    if (!m_opened) {
        return false;
    }
    // Released even when the device is gone: a handle kept for a vanished device would hold
    // the port against the replugged one.
    m_port->close();
    m_opened = false;
    return true;
}

bool CommChannel::isOpen() {
    return !m_lost && !m_interrupted && m_port->answers();
}

bool CommChannel::send(const ICommSendMessage& request) {
    std::lock_guard lock(m_mutex);
    std::string line = request.serialize();
    std::erase(line, '\n');
    line.push_back('\n');
    // Stale input goes before the request does, so that an early answer to this request is
    // never thrown away.
    m_port->purgeInput();
    if (writeLine(line)) {
        return true;
    }
    // A device that does not take a request, or fails on it, is treated like an unplugged
    // one: the next command finds the channel closed and reconnects.
    m_lost = true;
    return false;
}

bool CommChannel::writeLine(const std::string& line) {
    const unsigned baud = m_port->baudRate();
    const milliseconds lineTime(baud == 0 ? 0 : line.size() * kBitsPerByte * 1000 * 2 / baud);
    const auto deadline = Clock::now() + m_timing.sendAllowance + lineTime;
    std::size_t total = 0;
    while (total < line.size()) {
        const long written = m_port->write(std::string_view(line).substr(total), until(deadline));
        if (written < 0) {
            return false;
        }
        total += static_cast<std::size_t>(written);
        if (total < line.size() && Clock::now() >= deadline) {
            return false;
        }
    }
    return m_port->drain(until(deadline));
}

bool CommChannel::receive(ICommReceiveMessage& reply) {
    std::lock_guard lock(m_mutex);
    const std::optional<std::string> answer = readAnswer(reply);
    if (!answer) {
        return false;
    }
    reply.parse(*answer);
    return true;
}

void CommChannel::interrupt() {
    {
        std::lock_guard lock(m_pauseMutex);
        m_interrupted = true;
    }
    m_pauseEnded.notify_all();
    m_port->interrupt();
}

bool CommChannel::pause(milliseconds pause) {
    std::unique_lock lock(m_pauseMutex);
    return !m_pauseEnded.wait_for(lock, pause, [this] { return m_interrupted.load(); });
}

std::optional<std::string> CommChannel::readAnswer(const ICommReceiveMessage& reply) {
    std::vector<char> buffer(kReadChunk);
    const bool blocking = reply.blockingRead();
    const auto deadline = Clock::now() + m_timing.replyDeadline;
    std::string pending;
    int idle = 0;
    for (;;) {
        if (m_interrupted || Clock::now() >= deadline) {
            return std::nullopt;
        }
        platform::SerialRead got;
        if (blocking || m_port->bytesWaiting() > 0) {
            const milliseconds firstByte =
                blocking ? std::min(m_timing.firstByteWait, until(deadline)) : milliseconds(0);
            got = m_port->read(buffer.data(), buffer.size(), firstByte, m_timing.byteGap);
            if (got.failed) {
                return std::nullopt;
            }
        }
        if (got.count == 0) {
            if (++idle >= m_timing.idlePassLimit) {
                return std::nullopt;
            }
        } else {
            if (pending.size() > m_timing.heldTextLimit) {
                return std::nullopt;
            }
            pending.append(buffer.data(), got.count);
            if (std::optional<std::string> answer = takeAnswer(pending, reply)) {
                return answer;
            }
            idle = 1;
        }
        if (!pause(std::min(m_timing.pollInterval, until(deadline)))) {
            return std::nullopt;
        }
    }
}

} // namespace Movanelib::Comm
