#pragma once

#include "satlib/messages/request_line.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text handling shared by every reply: cutting, the echo test and the normalised line.
namespace Movanelib::Transactions::Messages {

// Pieces between separators, read from the start; adjacent separators give an empty piece, a
// separator at the very end adds none, an empty text gives no piece.
std::vector<std::string> cutText(std::string_view text, char separator);

// The reply line with its first field rewritten as a session number of at least six
// characters (see zeroPadded), the rest kept from the first '|' on. Throws
// std::invalid_argument when the first field does not begin with a number and
// std::out_of_range when that number is beyond 32 bits or the line has no '|'.
std::string normalizeReplyLine(std::string_view line);

// What the request looked like on the wire, for recognising the device's echo of it.
struct RequestEcho {
    int code;
    std::int32_t numeroSessao;
    std::vector<RequestField> fields;
    std::string line; // the serialized request
};

// Whether `line` (carriage returns removed) is the device's echo of `request`: the request
// line itself, or a line whose fields equal the request's, numbers compared by value (the
// device may write 7 for 000007). Never throws.
bool isEchoOf(std::string_view line, const RequestEcho& request);

// The session number a reply line begins with: its first field, when that is numeric and a
// '|' follows it; nothing for a line of any other shape. Never throws.
std::optional<std::int32_t> replySession(std::string_view line);

// Picks the reply line out of everything one read brought: the only line when it is not the
// bare echo, or the second of two lines when the first is the echo. Empty when the text holds
// no usable reply. Carriage returns are removed. May throw std::out_of_range from a number
// of the echo line that is beyond 32 bits.
std::optional<std::string> selectReplyLine(std::string_view text, const RequestEcho& request);

} // namespace Movanelib::Transactions::Messages
