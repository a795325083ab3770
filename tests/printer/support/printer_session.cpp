/*
 * Converts between bytes and hexadecimal text, and lets SentBytes read what the library sent: the
 * byte count of the COMANDOSENVIADOS log lines tells take how many bytes the fake printer must
 * hold before it returns them.
 */
#include "printer/support/printer_session.h"

#include "tools/fakeprinter/escpos_decoder.h"

#include <cctype>
#include <cstdio>

namespace printertest {

std::string hexBytes(std::string_view hex) {
    std::string bytes;
    std::string digits;
    for (char c : hex) {
        if (std::isxdigit(static_cast<unsigned char>(c)))
            digits += c;
        // Pairs form across skipped characters, so "1B4 0" gives 1B 40; a lone final digit is
        // dropped.
        if (digits.size() == 2) {
            bytes += static_cast<char>(std::stoi(digits, nullptr, 16));
            digits.clear();
        }
    }
    return bytes;
}

std::string toHex(std::string_view bytes) {
    return escpos::toHex(bytes);
}

SentBytes::SentBytes(fakeprinter::FakePrinter& printer, const PrinterLogFolder& log)
    : m_printer(printer), m_log(log), m_loggedBefore(loggedBytes()),
      m_receivedBefore(printer.received().size()) {}

std::size_t SentBytes::loggedBytes() const {
    std::size_t total = 0;
    for (const auto& hex : m_log.messages("COMANDOSENVIADOS"))
        total += hex.size() / 2;
    return total;
}

void SentBytes::reset() {
    take();
    m_log.clear();
    m_loggedBefore = 0;
}

std::string SentBytes::take() {
    const std::size_t logged = loggedBytes();
    // E.g. built with 3 bytes held and 10 logged, a log now naming 14 means waiting for 3 + 14 -
    // 10 = 7.
    m_printer.waitForBytes(m_receivedBefore + logged - m_loggedBefore);
    const std::string bytes = m_printer.received();
    m_printer.clearReceived();
    m_loggedBefore = logged;
    m_receivedBefore = 0;
    return bytes;
}

} // namespace printertest
