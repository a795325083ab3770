#pragma once

#include <string>
#include <string_view>

namespace Movanelib::Transactions::Messages {

// Rewrites an address of four dot-separated numbers into plain dotted decimal
// ("192.168.001.010" gives "192.168.1.10"). Each number is read from at most three characters
// (after optional blanks; a sign counts among the three). A text that does not read as exactly
// four such numbers with nothing left over (a host name, an empty text, a fifth part) comes
// back unchanged, so the device never receives made-up numbers.
std::string normalizeAddress(std::string_view text);

} // namespace Movanelib::Transactions::Messages
