#pragma once

#include <string>

namespace Movanelib::Comm {

// Anything the serial channel can send: one request that knows its own line.
class ICommSendMessage {
public:
    virtual ~ICommSendMessage() = default;

    // The request line for the present field values, ending in one line feed. Reads the
    // message only, so repeated calls give identical lines; the channel strips any inner
    // line feed before writing.
    virtual std::string serialize() const = 0;
};

} // namespace Movanelib::Comm
