#pragma once

#include "tools/fakeprinter/fake_printer.h"

#include <string>
#include <string_view>

namespace printertest {

// Bytes from hexadecimal text ("1B40 0A": blanks ignored).
std::string hexBytes(std::string_view hex);
// Upper-case hexadecimal of bytes, no separators.
std::string toHex(std::string_view bytes);

// Waits until the fake printer has received no new byte for a short while and returns all
// it received since the last clear.
std::string settled(fakeprinter::FakePrinter& printer);

} // namespace printertest
