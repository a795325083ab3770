/*
 * Decodes a stream of ESC/POS printer bytes into a Document: styled text lines, barcodes, QR
 * codes, page-mode blocks, and counts of cuts, resets, images, beeps, drawer pulses and status
 * queries. A Decoder walks the bytes once with a cursor. step() dispatches on the first byte to
 * esc(), gs() or fs(), which consume each command's parameters and update the text style, barcode
 * settings or QR settings they keep between commands. Text collects until a line feed or a page
 * end turns it into a line. In page mode, lines, barcodes and QR codes go into the open page;
 * otherwise they go into the top-level lists, and items records their order. Unrecognised bytes
 * are kept as hex in unknown.
 */
#include "tools/fakeprinter/escpos_decoder.h"

#include <cstdio>

namespace escpos {

namespace {

std::string latin1ToUtf8(unsigned char c) {
    if (c < 0x80)
        return std::string(1, static_cast<char>(c));
    // Each Latin-1 byte from 0x80 up becomes two UTF-8 bytes: 0xE9 gives 0xC3 (0xC0 | 3) and 0xA9
    // (0x80 | 0x29).
    return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
}

class Decoder {
public:
    // Only a view is kept, so the bytes must outlive the decoder, as they do in decode(), which
    // runs it at once.
    explicit Decoder(std::string_view bytes) : m_bytes(bytes) {}

    Document run() {
        while (m_at < m_bytes.size())
            step();
        if (!m_text.empty())
            endLine();
        // m_doc is moved out, so run() gives its result once.
        return std::move(m_doc);
    }

private:
    // Tells whether `count` bytes remain from the cursor. The command handlers call it before
    // reading parameters.
    bool has(std::size_t count) const { return m_at + count <= m_bytes.size(); }
    int byteAt(std::size_t offset) const { return static_cast<unsigned char>(m_bytes[m_at + offset]); }
    // Little-endian 16-bit value: bytes 0x10, 0x01 give 16 + 256 = 272.
    int word(std::size_t offset) const { return byteAt(offset) + 256 * byteAt(offset + 1); }

    void unknown(std::size_t count) {
        // The count is clamped to the bytes left, so a cut-off command at the end is kept whole in
        // unknown.
        count = std::min(count, m_bytes.size() - m_at);
        m_doc.unknown.push_back(toHex(m_bytes.substr(m_at, count)));
        m_at += count;
    }

    // A pointer to the open page, or null outside page mode. It is taken afresh each time because
    // pages can grow.
    PageBlock* page() { return m_inPage ? &m_doc.pages.back() : nullptr; }

    void addText(unsigned char c) {
        const std::string utf8 = latin1ToUtf8(c);
        m_text += utf8;
        // Text after an ESC $ position also goes to the last placed piece, as well as to the whole
        // line.
        if (!m_placed.empty())
            m_placed.back().text += utf8;
    }

    void endLine() {
        // The line takes the style in force when it ends, so a style change in mid-line applies to
        // the whole line.
        TextLine line = m_state;
        line.text = m_text;
        line.placed = std::move(m_placed);
        m_text.clear();
        m_placed.clear();
        if (PageBlock* p = page()) {
            p->lines.push_back(line);
            return;
        }
        m_doc.lines.push_back(line);
        // Only top-level lines enter items. Lines inside a page are reached through the page's own
        // item.
        m_doc.items.push_back({Document::Kind::Line, m_doc.lines.size() - 1});
    }

    void addBarcode(Barcode barcode) {
        if (PageBlock* p = page()) {
            p->barcodes.push_back(barcode);
            return;
        }
        m_doc.barcodes.push_back(barcode);
        m_doc.items.push_back({Document::Kind::Barcode, m_doc.barcodes.size() - 1});
    }

    void addQr(QrCode qr) {
        if (PageBlock* p = page()) {
            p->qrCodes.push_back(qr);
            return;
        }
        m_doc.qrCodes.push_back(qr);
        m_doc.items.push_back({Document::Kind::QrCode, m_doc.qrCodes.size() - 1});
    }

    void printMode(int n) {
        // Bits of ESC ! n: 0x01 gives font B, 0x08 bold, 0x10 double height, 0x20 double width,
        // 0x80 underline. For example, 0x38 gives bold, height 2 and width 2.
        m_state.fontB = n & 0x01;
        m_state.bold = n & 0x08;
        m_state.height = (n & 0x10) ? 2 : 1;
        m_state.width = (n & 0x20) ? 2 : 1;
        m_state.underline = n & 0x80;
    }

    void step() {
        const int c = byteAt(0);
        if (c == 0x0A) {
            ++m_at;
            endLine();
        } else if (c == 0x1B) {
            esc();
        } else if (c == 0x1D) {
            gs();
        } else if (c == 0x10 && has(3) && byteAt(1) == 0x04) {
            // DLE EOT n records n as a status query.
            m_doc.statusQueries.push_back(byteAt(2));
            m_at += 3;
        } else if (c == 0x0C) {
            ++m_at;
            // A form feed prints the page and leaves page mode.
            endPage(true);
        } else if (c == 0x18) {
            ++m_at;
            // CAN empties the page buffer; the printer stays in page mode.
            if (PageBlock* p = page()) {
                p->lines.clear();
                p->qrCodes.clear();
                p->barcodes.clear();
                m_text.clear();
                p->cancelled = true;
            }
        } else if (c == 0x10 && has(5) && byteAt(1) == 0x14 && byteAt(2) == 0x01) {
            // The pin byte is recorded, with the fifth byte times 50 in both of the other two
            // values: 2 gives 100 and 100.
            m_doc.drawerPulses.push_back({byteAt(3), byteAt(4) * 50, byteAt(4) * 50});
            m_at += 5;
        } else if (c == 0x1C) {
            fs();
        } else if (c >= 0x20) {
            addText(static_cast<unsigned char>(c));
            ++m_at;
        } else {
            unknown(1);
        }
    }

    // FS . (cancel Kanji mode) and FS p n m (print a stored bit image); no other FS command.
    void fs() {
        if (has(2) && byteAt(1) == 0x2E) {
            m_at += 2;
        } else if (has(4) && byteAt(1) == 0x70) {
            m_at += 4;
        } else {
            unknown(1);
        }
    }

    void endPage(bool leave) {
        if (!m_text.empty())
            endLine();
        if (PageBlock* p = page())
            p->printed = true;
        if (leave)
            m_inPage = false;
    }

    void esc() {
        if (!has(2))
            return unknown(1);
        switch (byteAt(1)) {
        case 0x40:
            m_state = TextLine{};
            ++m_doc.resets;
            m_at += 2;
            return;
        case 0x0C:
            m_at += 2;
            // Unlike a plain form feed, this marks the page printed but stays in page mode.
            return endPage(false);
        case 0x4C:
            m_at += 2;
            // Opens a new page block and enters page mode. Lines, codes and positions go into it
            // until page mode ends.
            m_doc.pages.emplace_back();
            m_doc.items.push_back({Document::Kind::Page, m_doc.pages.size() - 1});
            m_inPage = true;
            return;
        case 0x53:
            m_at += 2;
            // Leaves page mode without marking the page printed.
            m_inPage = false;
            return;
        case 0x32: // default line spacing
        case 0x3C: // return home
            m_at += 2;
            return;
        case 0x2A: // bit image: m nL nH, then n columns of 1 or 3 bytes
            if (has(5)) {
                const std::size_t columns = static_cast<std::size_t>(word(3));
                ++m_doc.rasterImages;
                // Columns take 3 bytes each when m is 32 or more, otherwise 1. With 272 columns
                // and m 33, the skip is 5 + 816 bytes, clamped to the end.
                m_at += 5 + columns * (byteAt(2) >= 32 ? 3 : 1);
                m_at = std::min(m_at, m_bytes.size());
                return;
            }
            break;
        default:
            break;
        }
        // Commands the switch did not finish are tried here, each with its own length.
        if (byteAt(1) == 0x28 && has(5) && byteAt(2) == 0x41) {
            const int length = word(3);
            if (length == 5 && has(10))
                m_doc.beeps.push_back({byteAt(7), byteAt(8), byteAt(9)});
            m_at += 5 + static_cast<std::size_t>(length);
            return;
        }
        if (byteAt(1) == 0x57 && has(10)) {
            if (PageBlock* p = page()) {
                p->x = word(2);
                p->y = word(4);
                p->width = word(6);
                p->height = word(8);
            }
            m_at += 10;
            return;
        }
        if ((byteAt(1) == 0x24) && has(4)) {
            if (PageBlock* p = page())
                p->positions.push_back({'x', word(2)});
            else
                m_placed.push_back({word(2), {}});
            m_at += 4;
            return;
        }
        if (byteAt(1) == 0x70 && has(5)) {
            m_doc.drawerPulses.push_back(
                {byteAt(2) >= 0x30 ? byteAt(2) - 0x30 : byteAt(2), byteAt(3), byteAt(4)});
            m_at += 5;
            return;
        }
        // The remaining ESC commands take one parameter byte. When it is missing, the two bytes
        // present go to unknown.
        if (!has(3))
            return unknown(2);
        const int n = byteAt(2);
        switch (byteAt(1)) {
        case 0x21:
            printMode(n);
            break;
        case 0x45:
            m_state.bold = n & 1;
            break;
        case 0x2D:
            m_state.underline = n != 0;
            break;
        case 0x61:
            // Accepts a digit character or a plain number: '1' and 1 both give 1.
            m_state.align = n >= 0x30 ? n - 0x30 : n;
            break;
        case 0x54:
            if (PageBlock* p = page())
                p->direction = n;
            break;
        case 0x64:
            // The first call ends the pending text, and each further call adds an empty line in
            // the current style.
            for (int i = 0; i < n; ++i)
                endLine();
            break;
        case 0x47: // double strike prints as emphasis
            m_state.bold = n & 1;
            break;
        case 0x74:
        case 0x33:
        case 0x4D:
        case 0x4A:
        case 0x20:
        case 0x52:
        case 0x56:
        case 0x7B:
            // These commands are consumed with their parameter and leave no trace.
            break;
        default:
            return unknown(3);
        }
        m_at += 3;
    }

    void gs() {
        if (!has(2))
            return unknown(1);
        const int f = byteAt(1);
        if (f == 0x28 && has(5))
            return gsParen();
        if (f == 0x6B && has(3))
            return gsBarcode();
        if (f == 0x6F && has(6)) {
            // Only the size byte is kept, and all six bytes of the command are skipped.
            m_qrSize = byteAt(3);
            m_at += 6;
            return;
        }
        if (f == 0x24 && has(4)) {
            // A vertical position is recorded only inside a page and otherwise dropped.
            if (PageBlock* p = page())
                p->positions.push_back({'y', word(2)});
            m_at += 4;
            return;
        }
        if (f == 0x56 && has(3)) {
            ++m_doc.cuts;
            // Cut modes from 65 on carry one more byte, a feed amount.
            m_at += byteAt(2) >= 65 ? 4 : 3;
            return;
        }
        if (f == 0x76 && has(8) && byteAt(2) == 0x30) { // raster image: m xL xH yL yH, then the dots
            ++m_doc.rasterImages;
            m_at = std::min(m_bytes.size(),
                            m_at + 8 + static_cast<std::size_t>(word(4)) * static_cast<std::size_t>(word(6)));
            return;
        }
        if ((f == 0x4C || f == 0x57) && has(4)) { // left margin, print area width
            m_at += 4;
            return;
        }
        if (f == 0x49 && has(3)) {
            // Function 1 or 2 takes one extra byte when it is present.
            m_at += (byteAt(2) == 0x01 || byteAt(2) == 0x02) && has(4) ? 4 : 3;
            return;
        }
        if (!has(3))
            return unknown(2);
        const int n = byteAt(2);
        switch (f) {
        case 0x21:
            // High nibble plus 1 is the width and low nibble plus 1 the height: 0x11 gives 2 by 2.
            m_state.width = (n >> 4) + 1;
            m_state.height = (n & 0x0F) + 1;
            break;
        case 0x42:
            m_state.reverse = n & 1;
            break;
        case 0x68:
            m_barcode.height = n;
            break;
        case 0x77:
            m_barcode.width = n;
            break;
        case 0x48:
            m_barcode.hri = n;
            break;
        case 0x61:
        case 0x66:
            break;
        default:
            return unknown(3);
        }
        m_at += 3;
    }

    // GS ( k (QR) and GS ( L (stored graphics).
    void gsParen() {
        const int kind = byteAt(2);
        const std::size_t length = static_cast<std::size_t>(word(3));
        // A declared length past the end sends the rest of the input to unknown.
        if (!has(5 + length))
            return unknown(m_bytes.size() - m_at);
        const std::string_view body = m_bytes.substr(m_at + 5, length);
        m_at += 5 + length;
        if (kind == 0x6B && body.size() >= 2 && body[0] == 0x31) {
            const int fn = static_cast<unsigned char>(body[1]);
            if (fn == 0x43 && body.size() >= 3)
                m_qrSize = static_cast<unsigned char>(body[2]);
            else if (fn == 0x45 && body.size() >= 3)
                m_qrLevel = "LMQH"[(static_cast<unsigned char>(body[2]) - 0x30) & 3];
            else if (fn == 0x50 && body.size() >= 3)
                m_qrData = std::string(body.substr(3));
            else if (fn == 0x51)
                addQr({m_qrData, m_qrSize, m_qrLevel, "standard"});
        } else if (kind == 0x4C && body.size() >= 4 && body[0] == 0x30 && body[1] == 0x45) {
            // Records the two bytes that follow the function bytes of a stored-graphics print.
            m_doc.storedImages.push_back(std::string(body.substr(2, 2)));
        }
    }

    void gsBarcode() {
        const int m = byteAt(2);
        if (m == 0x0B && has(6)) { // the QR form of one model: level, "A,", data, NUL
            const char level = static_cast<char>(byteAt(3));
            // Data runs from the sixth byte to the next NUL, or to the end when none follows.
            const std::size_t end = m_bytes.find('\0', m_at + 6);
            const std::size_t stop = end == std::string_view::npos ? m_bytes.size() : end;
            addQr({std::string(m_bytes.substr(m_at + 6, stop - m_at - 6)), m_qrSize, level, "model3"});
            m_at = stop == m_bytes.size() ? stop : stop + 1;
            return;
        }
        if (m == 0x51 && has(9)) { // the other QR form: GS k 'Q' 0, 2*size, level, 1, pL, pH
            const int size = byteAt(4) / 2;
            const int e = byteAt(5);
            // The error byte maps to a level: up to 10 is L, 11 to 14 M, 15 to 17 Q, and above
            // that H.
            const char level = e <= 10 ? 'L' : e <= 14 ? 'M' : e <= 17 ? 'Q' : 'H';
            // The declared length includes three header bytes. A smaller value gives 0, and the
            // take is clamped to what is left.
            const std::size_t length = static_cast<std::size_t>(std::max(0, word(7) - 3));
            const std::size_t take = std::min(length, m_bytes.size() - m_at - 9);
            addQr({std::string(m_bytes.substr(m_at + 9, take)), size, level, "variant"});
            m_at += 9 + take;
            return;
        }
        if (m <= 6) { // function A: NUL-terminated data
            const std::size_t end = m_bytes.find('\0', m_at + 3);
            const std::size_t stop = end == std::string_view::npos ? m_bytes.size() : end;
            // Stores 65 + m, so a function-A barcode carries the same number as its
            // length-prefixed form.
            addBarcodeData(65 + m, std::string(m_bytes.substr(m_at + 3, stop - m_at - 3)));
            m_at = stop == m_bytes.size() ? stop : stop + 1;
            return;
        }
        if (!has(4))
            return unknown(3);
        const std::size_t n = static_cast<std::size_t>(byteAt(3));
        const std::size_t take = std::min(n, m_bytes.size() - m_at - 4);
        std::string data(m_bytes.substr(m_at + 4, take));
        m_at += 4 + take;
        // After "{C", each byte becomes its decimal value in two digits: bytes 12 and 5 give
        // "{C1205".
        if (m == 73 && data.rfind("{C", 0) == 0) {
            std::string digits = "{C";
            char pair[4];
            for (std::size_t i = 2; i < data.size(); ++i) {
                std::snprintf(pair, sizeof pair, "%02d", static_cast<unsigned char>(data[i]));
                digits += pair;
            }
            data = digits;
        }
        addBarcodeData(m, data);
    }

    void addBarcodeData(int symbology, std::string data) {
        // The barcode takes the height, width and HRI set earlier by GS h, GS w and GS H.
        Barcode barcode = m_barcode;
        barcode.symbology = symbology;
        barcode.data = std::move(data);
        addBarcode(barcode);
    }

    std::string_view m_bytes;
    std::size_t m_at = 0;
    Document m_doc;
    TextLine m_state;
    std::string m_text;
    std::vector<PlacedText> m_placed;
    Barcode m_barcode;
    bool m_inPage = false;
    int m_qrSize = 0;
    char m_qrLevel = 0;
    std::string m_qrData;
};

} // namespace

// Two upper-case hex digits per byte: 0x0A, 0xFF give "0AFF".
std::string toHex(std::string_view bytes) {
    std::string text;
    char digits[4];
    for (unsigned char c : bytes) {
        std::snprintf(digits, sizeof digits, "%02X", c);
        text += digits;
    }
    return text;
}

// Joins the top-level lines with newlines and leaves out lines inside pages.
std::string Document::text() const {
    std::string all;
    for (const auto& line : lines) {
        if (!all.empty())
            all += '\n';
        all += line.text;
    }
    return all;
}

Document decode(std::string_view bytes) {
    return Decoder(bytes).run();
}

} // namespace escpos
