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

std::string settled(fakeprinter::FakePrinter& printer) {
    std::size_t seen = printer.received().size();
    while (printer.waitForBytes(seen + 1, std::chrono::milliseconds(60)))
        seen = printer.received().size();
    return printer.received();
}

std::size_t SentBytes::loggedBytes() const {
    std::size_t total = 0;
    for (const auto& hex : m_log.messages("COMANDOSENVIADOS"))
        total += hex.size() / 2;
    return total;
}

void SentBytes::reset() {
    settled(m_printer);
    m_printer.clearReceived();
    m_base = loggedBytes();
}

std::string SentBytes::take() {
    const std::size_t total = loggedBytes();
    m_printer.waitForBytes(total - m_base);
    const std::string bytes = m_printer.received();
    m_printer.clearReceived();
    m_base = total;
    return bytes;
}

} // namespace printertest
