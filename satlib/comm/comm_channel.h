#pragma once

#include "platform/serial_port.h"
#include "satlib/comm/channel_timing.h"
#include "satlib/comm/i_comm_channel.h"

#include <memory>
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

    // A failing open writes "CreateFile failed with error: <code>" to the standard error
    // stream; lastError() tells the step, the path and the system's text.
    bool open() override;
    bool close() override;
    bool isOpen() override;
    bool send(const ICommSendMessage& request) override;
    bool receive(ICommReceiveMessage& reply) override;

    const std::string& portPath() const { return m_portPath; }
    // The rate of the open port (4,000,000, or 115,200 on a port refusing the fast rate).
    unsigned baudRate() const { return m_port->baudRate(); }
    const platform::SerialError& lastError() const { return m_port->lastError(); }

private:
    // Appends what arrives to `text` until it holds a line feed, past the echo of the last
    // line sent when the device sends that first; returns the text's length then, else 0
    // (failed read, too many empty polls, deadline, or more than the size bound).
    int readLine(std::string& text, bool blocking);

    std::string m_portPath;
    ChannelTiming m_timing;
    std::unique_ptr<platform::SerialPort> m_port;
    bool m_opened = false;
    // The last line sent, without line ends, to tell its echo from the reply.
    std::string m_lastSent;
};

} // namespace Movanelib::Comm
