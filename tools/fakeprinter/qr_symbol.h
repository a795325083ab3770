#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace fakeprinter {

// The modules of the QR code (model 2) that a printer prints for the data of its QR commands:
// the smallest version that holds the data at the error correction level asked for, the data in
// the mix of numeric, alphanumeric and byte segments that keeps it shortest.
class QrSymbol {
public:
    // Nothing when no QR code holds this data at this level (empty, or too long).
    // `level` is 'L', 'M', 'Q' or 'H'; any other value counts as 'L', the printers' default.
    static std::optional<QrSymbol> encode(std::string_view data, char level);

    int width() const { return m_width; } // modules on a side, without the quiet zone
    bool dark(int x, int y) const { return m_dark[static_cast<std::size_t>(y * m_width + x)]; }

private:
    QrSymbol(int width, std::vector<bool> dark) : m_width(width), m_dark(std::move(dark)) {}

    int m_width;
    std::vector<bool> m_dark; // row by row
};

} // namespace fakeprinter
