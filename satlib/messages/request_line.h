#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Movanelib::Transactions::Messages {

// One field of a request after the session number: an integer written in plain decimal, or a
// text copied byte for byte (no escaping: a '|' inside splits the field on the device's side).
using RequestField = std::variant<std::int32_t, std::string_view>;

// The line the device receives: code, '|', the session number padded with zeros to six
// characters, then '|' and each field, then one line feed.
std::string buildRequestLine(int code, std::int32_t numeroSessao, const std::vector<RequestField>& fields);

} // namespace Movanelib::Transactions::Messages
