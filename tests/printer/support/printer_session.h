#pragma once

#include "printer/support/printer_log_folder.h"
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

// What the library sent to a fake printer, taken call by call. The library logs every write
// before it sends it, so the number of bytes to wait for is known from the log: no guessing
// with quiet gaps. Needs the log on and no other writer of the log in between.
class SentBytes {
public:
    SentBytes(fakeprinter::FakePrinter& printer, const PrinterLogFolder& log)
        : m_printer(printer), m_log(log) {}

    // Starts afresh: forgets what was received and logged so far.
    void reset();
    // Everything written since the last take or reset, once it has all arrived.
    std::string take();

private:
    std::size_t loggedBytes() const;

    fakeprinter::FakePrinter& m_printer;
    const PrinterLogFolder& m_log;
    std::size_t m_base = 0;
};

} // namespace printertest
