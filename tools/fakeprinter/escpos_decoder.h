#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace escpos {

// A piece of a line's text that ESC $ placed at an absolute position.
struct PlacedText {
    int x = 0;        // dots from the left margin
    std::string text; // UTF-8, up to the next ESC $ or the end of the line
};

// One printed line (text up to a line feed) with the print state in force when it ended.
struct TextLine {
    std::string text;               // UTF-8, decoded from the printer's Latin-1
    std::vector<PlacedText> placed; // the pieces of `text` that follow an ESC $, in order
    int align = 0;                  // 0 left, 1 centre, 2 right
    bool bold = false;
    bool underline = false;
    bool fontB = false;
    bool reverse = false;
    int width = 1; // character size multipliers
    int height = 1;
};

struct Barcode {
    int symbology = 0; // the m of GS k (65 UPC-A ... 73 CODE128)
    std::string data;  // as encoded; code set C pairs are given back as digits after "{C"
    int height = 0;
    int width = 0;
    int hri = 0;
};

struct QrCode {
    std::string data; // the bytes stored in the symbol
    int moduleSize = 0;
    char level = 0;      // 'L', 'M', 'Q' or 'H'
    std::string dialect; // "standard" (GS ( k), "model3" (GS k 0B) or "variant" (GS k 'Q')
};

struct DrawerPulse {
    int pin = 0;
    int onTime = 0;
    int offTime = 0;
};

struct Beep {
    int count = 0;
    int onTime = 0;
    int offTime = 0;
};

// A page composed in page mode, from ESC L until the printer leaves page mode (FF or ESC S).
struct PageBlock {
    int x = 0, y = 0, width = 0, height = 0;
    int direction = 0;
    std::vector<std::pair<char, int>> positions; // 'x' (ESC $) or 'y' (GS $) with the value
    std::vector<TextLine> lines;
    std::vector<QrCode> qrCodes;
    std::vector<Barcode> barcodes;
    bool printed = false;
    bool cancelled = false; // its buffer was emptied (CAN) at least once
};

// What a byte stream asks the printer to do, for assertions on meaning rather than bytes.
struct Document {
    enum class Kind { Line, Barcode, QrCode, Page };
    struct Item {
        Kind kind;
        std::size_t index;
    };

    std::vector<TextLine> lines; // lines printed in standard mode
    std::vector<Barcode> barcodes;
    std::vector<QrCode> qrCodes;
    std::vector<PageBlock> pages;
    std::vector<Item> items; // standard-mode lines, barcodes, QR codes and pages, in order
    std::vector<DrawerPulse> drawerPulses;
    std::vector<Beep> beeps;
    std::vector<std::string> storedImages; // key characters of each stored image printed
    int rasterImages = 0;                  // GS v 0 and ESC * images sent with their dots
    std::vector<int> statusQueries;        // n of each DLE EOT n
    int cuts = 0;
    int resets = 0;
    std::vector<std::string> unknown; // hex of bytes that are no command we know

    // The standard-mode lines' texts joined with line feeds.
    std::string text() const;
};

// Upper-case hexadecimal of bytes, two digits each, no separators.
std::string toHex(std::string_view bytes);

// Decodes ESC/POS bytes. Never fails: what it does not know goes to `unknown`.
Document decode(std::string_view bytes);

} // namespace escpos
