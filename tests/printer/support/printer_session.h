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

// What the library sent to a fake printer, taken call by call. The library logs every write
// before it sends it, so the number of bytes to wait for is known from the log: no guessing
// with quiet gaps. The one write it does not log, the model query a connection opens with, has
// arrived once the opening succeeded (the printer answered it). Made before the library opens
// the connection or once it has; needs the log on and no other writer of the log in between.
class SentBytes {
public:
    SentBytes(fakeprinter::FakePrinter& printer, const PrinterLogFolder& log);

    // Starts afresh: waits for what was sent so far, forgets it and empties the log.
    void reset();
    // Everything the printer received since the last take or reset, once all that was written
    // since has arrived.
    std::string take();

private:
    std::size_t loggedBytes() const;

    fakeprinter::FakePrinter& m_printer;
    const PrinterLogFolder& m_log;
    std::size_t m_loggedBefore;   // bytes the log named at the last take
    std::size_t m_receivedBefore; // bytes the printer held then that had all arrived
};

} // namespace printertest
