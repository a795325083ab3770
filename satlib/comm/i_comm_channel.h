#pragma once

#include "satlib/comm/i_comm_receive_message.h"
#include "satlib/comm/i_comm_send_message.h"

#include <mutex>

namespace Movanelib::Comm {

// The link to the SAT device: one request line out, one answer in. The channel knows only
// the line ending; what the lines mean belongs to the messages. It does not pair a send with
// the following receive: keeping one command's write and read together is the caller's
// concern (the session lock).
class ICommChannel {
public:
    virtual ~ICommChannel() = default;

    // Opens and configures the port; false when already open or any step fails.
    virtual bool open() = 0;
    // True when the channel was open and is now closed (its handle released, answering or
    // not); false when it was not open.
    virtual bool close() = 0;
    // True when the held handle still answers as a serial port; false once the device is
    // gone or counts as lost, even while the channel counts as open. Takes no lock.
    virtual bool isOpen() = 0;
    // Discards input still pending, then writes the request's line with its inner line feeds
    // removed and exactly one at the end. True when every byte went out; a device that does
    // not take them all in time then counts as lost (isOpen answers false).
    virtual bool send(const ICommSendMessage& request) = 0;
    // Reads until a line arrives that answers the reply's request (see
    // ICommReceiveMessage::answers) and hands that line alone to the reply's parse; the echo
    // and any line that answers nothing of this request are dropped, before or after it.
    // True when such a line was read, whatever the parse made of it; false on a failed read,
    // a device that sends no answering line within the bounded wait, or an overlong line.
    virtual bool receive(ICommReceiveMessage& reply) = 0;
    // Callable from any thread without the lock: ends a send or receive waiting on another
    // thread, which then fails, and makes every later one fail at once. For unloading: the
    // channel is only good for closing afterwards.
    virtual void interrupt() = 0;

protected:
    // Serialises send, receive, close and destruction; open and isOpen are governed by the
    // owner's lock. Failing to take it throws std::system_error.
    std::mutex m_mutex;
};

} // namespace Movanelib::Comm
