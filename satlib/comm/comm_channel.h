#pragma once

#include "platform/serial_port.h"
#include "satlib/comm/channel_timing.h"
#include "satlib/comm/i_comm_channel.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Movanelib::Comm {

// The channel over this system's serial port. The session creates one per port path and
// owns it; transactions borrow it. Calls run on the caller's thread.
class CommChannel final : public ICommChannel {
public:
    // Opens nothing. `port` lets tests put a fake under the channel.
    explicit CommChannel(std::string portPath, ChannelTiming timing = {},
                         std::unique_ptr<platform::SerialPort> port = platform::createSerialPort());
    // Closes the port when open, whether the device still answers or not.
    ~CommChannel() override;
    CommChannel(const CommChannel&) = delete;
    CommChannel& operator=(const CommChannel&) = delete;

    // When the system's open itself fails, writes "CreateFile failed with error: <code>" to
    // the standard error stream; lastError() tells the step, the path and the system's text
    // of any failure.
    bool open() override;
    bool close() override;
    // False also once a send failed or the channel was interrupted.
    bool isOpen() override;
    bool send(const ICommSendMessage& request) override;
    bool receive(ICommReceiveMessage& reply) override;
    void interrupt() override;

    const std::string& portPath() const { return m_portPath; }
    // The rate of the open port (4,000,000, or 115,200 on a port refusing the fast rate).
    unsigned baudRate() const { return m_port->baudRate(); }
    const platform::SerialError& lastError() const { return m_port->lastError(); }

private:
    // Reads until a line arrives that answers `reply` and returns it with its line end;
    // echoes and lines answering another request are dropped on the way. Nothing on a failed
    // read, too many empty polls, the deadline, interruption, or an unfinished line beyond
    // the size bound.
    std::optional<std::string> readAnswer(const ICommReceiveMessage& reply);
    // Writes all of `line` and waits for it to leave, within one bound for the whole line.
    bool writeLine(const std::string& line);
    // Sleeps for `pause`; false when interrupted instead.
    bool pause(std::chrono::milliseconds pause);

    std::string m_portPath;
    ChannelTiming m_timing;
    std::unique_ptr<platform::SerialPort> m_port;
    bool m_opened = false;
    std::atomic<bool> m_lost{false};
    std::atomic<bool> m_interrupted{false};
    std::mutex m_pauseMutex;
    std::condition_variable m_pauseEnded;
};

} // namespace Movanelib::Comm
