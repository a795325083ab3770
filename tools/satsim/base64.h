#pragma once

#include <string>
#include <string_view>

namespace satsim {

// Standard base64 with padding, as the device returns its documents.
std::string toBase64(std::string_view bytes);

} // namespace satsim
