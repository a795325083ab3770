#include "satlib/comm/comm_channel.h"

#include <algorithm>
#include <iostream>
#include <thread>
#include <vector>

namespace Movanelib::Comm {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr std::size_t kReadChunk = 0x100000;
// Once the text holds more than this, the next read that brings data ends the line read.
constexpr std::size_t kMaxHeldText = 0x1FFFFF;

// True when `text` so far is the device's echo of `sent` and nothing more: the reply line
// is still to come.
bool onlyEcho(const std::string& text, const std::string& sent) {
    const std::size_t end = text.find('\n');
    if (text.find('\n', end + 1) != std::string::npos) {
        return false;
    }
    std::string first = text.substr(0, end);
    std::erase(first, '\r');
    return first == sent;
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
        std::cerr << "CreateFile failed with error: " << m_port->lastError().code << std::endl;
        return false;
    }
    m_opened = true;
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
    return m_port->answers();
}

bool CommChannel::send(const ICommSendMessage& request) {
    std::lock_guard lock(m_mutex);
    std::string line = request.serialize();
    std::erase(line, '\n');
    m_lastSent = line;
    std::erase(m_lastSent, '\r');
    line.push_back('\n');
    // Stale input goes before the request does, so that an early answer to this request is
    // never thrown away.
    m_port->purgeInput();
    std::size_t total = 0;
    while (total < line.size()) {
        const std::string_view rest = std::string_view(line).substr(total);
        const long written = m_port->write(rest, m_timing.writeWait + milliseconds(rest.size()));
        if (written < 0) {
            return false;
        }
        m_port->drain();
        total += static_cast<std::size_t>(written);
        if (written == 0) {
            break;
        }
    }
    return total == line.size();
}

bool CommChannel::receive(ICommReceiveMessage& reply) {
    std::lock_guard lock(m_mutex);
    std::string text;
    if (readLine(text, reply.blockingRead()) <= 0) {
        return false;
    }
    reply.parse(text);
    return true;
}

int CommChannel::readLine(std::string& text, bool blocking) {
    std::vector<char> buffer(kReadChunk);
    const auto deadline = Clock::now() + m_timing.replyDeadline;
    int idle = 0;
    for (;;) {
        const auto now = Clock::now();
        if (now >= deadline) {
            return 0;
        }
        platform::SerialRead got;
        if (blocking || m_port->bytesWaiting() > 0) {
            const milliseconds firstByte =
                blocking ? std::min(m_timing.firstByteWait, std::chrono::ceil<milliseconds>(deadline - now))
                         : milliseconds(0);
            got = m_port->read(buffer.data(), buffer.size(), firstByte, m_timing.byteGap);
            if (got.failed) {
                return 0;
            }
        }
        if (got.count == 0) {
            if (++idle >= m_timing.idlePassLimit) {
                return 0;
            }
        } else {
            if (text.size() > kMaxHeldText) {
                return 0;
            }
            text.append(buffer.data(), got.count);
            if (text.find('\n') != std::string::npos && !onlyEcho(text, m_lastSent)) {
                return static_cast<int>(text.size());
            }
            idle = 1;
        }
        std::this_thread::sleep_for(
            std::min(m_timing.pollInterval, std::chrono::ceil<milliseconds>(deadline - Clock::now())));
    }
}

} // namespace Movanelib::Comm
