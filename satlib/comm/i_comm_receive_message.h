#pragma once

#include <string>
#include <string_view>

namespace Movanelib::Comm {

// Anything the serial channel can fill with what the device answered.
class ICommReceiveMessage {
public:
    virtual ~ICommReceiveMessage() = default;

    // Takes the line that answers the request (see answers), with its line end. Never throws;
    // a text that is not a usable answer leaves the message partly filled or untouched, and
    // the caller judges the fields afterwards.
    virtual void parse(const std::string& text) = 0;

    // True lets the channel wait inside the port read for the first byte; false makes it read
    // only when the port reports bytes waiting (polling).
    virtual bool blockingRead() const = 0;

    // True when `line` (without its line end) is the device's echo of the request this reply
    // answers, judged as parse judges it: the channel then waits for the reply line behind it.
    virtual bool isEcho(std::string_view line) const = 0;

    // True when `line` (without its line end, not an echo) is the device's answer to the
    // request this reply belongs to: it carries that request's session. Any other line is no
    // answer to this request, whatever it holds.
    virtual bool answers(std::string_view line) const = 0;
};

} // namespace Movanelib::Comm
