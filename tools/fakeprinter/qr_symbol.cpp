/*
 * Turns bytes into a QrSymbol through libqrencode: it picks the error correction level, lets the
 * library choose the version and segments, then copies the module matrix into the row-by-row
 * vector that QrSymbol owns.
 */
#include "tools/fakeprinter/qr_symbol.h"

#include <qrencode.h>

#include <memory>
#include <string>

namespace fakeprinter {
namespace {

QRecLevel recoveryLevel(char level) {
    switch (level) {
    case 'M':
        return QR_ECLEVEL_M;
    case 'Q':
        return QR_ECLEVEL_Q;
    case 'H':
        return QR_ECLEVEL_H;
    default:
        // 'L' and any character not listed above both end up here.
        return QR_ECLEVEL_L;
    }
}

} // namespace

std::optional<QrSymbol> QrSymbol::encode(std::string_view data, char level) {
    if (data.empty())
        return std::nullopt;
    // Version 0 makes libqrencode pick the smallest version that holds the data.
    constexpr int kSmallestVersionThatFits = 0;
    const QRecLevel recovery = recoveryLevel(level);
    // The mixed segments need a C string; data holding a NUL byte goes as one byte segment.
    QRcode* encoded =
        data.find('\0') == std::string_view::npos
            ? QRcode_encodeString(std::string(data).c_str(), kSmallestVersionThatFits, recovery, QR_MODE_8, 1)
            : QRcode_encodeData(static_cast<int>(data.size()),
                                reinterpret_cast<const unsigned char*>(data.data()), kSmallestVersionThatFits,
                                recovery);
    // A null result means the data fits no version at this level.
    if (!encoded)
        return std::nullopt;
    // Frees the library's matrix on every return path after this.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> owned(encoded, &QRcode_free);
    const std::size_t modules =
        static_cast<std::size_t>(encoded->width) * static_cast<std::size_t>(encoded->width);
    std::vector<bool> dark(modules);
    for (std::size_t i = 0; i < modules; ++i)
        dark[i] = encoded->data[i] & 1; // the lowest bit is the module's colour
    return QrSymbol(encoded->width, std::move(dark));
}

} // namespace fakeprinter
