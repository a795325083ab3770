/*
 * Draws a decoded receipt as a picture and as plain text, in one pass over the document's items in
 * order. Each item names a kind and an index into the receipt's lines, QR codes or barcodes.
 * image() first works out the whole height with itemHeight, which must agree row for row with what
 * Painter draws. It then paints each item from top to bottom, each Painter call taking the current
 * y and returning the y below what it drew. printedRows serves both outputs, so the text shows the
 * same rows, wrapping and alignment padding as the picture.
 */
#include "tools/fakeprinter/receipt_preview.h"

#include "tools/fakeprinter/qr_symbol.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <vector>

namespace fakeprinter {
namespace {

// 576 dots across, one picture pixel to a printer dot; with kMargin on each side the image is 624
// pixels wide.
constexpr int kPaperWidth = ReceiptPreview::kColumns * ReceiptPreview::kDotsPerColumn;
constexpr int kMargin = 24;
constexpr int kLineHeight = 24;
// Side of the framed box drawn for a barcode or an unprinted QR code, in pixels.
constexpr int kSymbolSide = 180;
constexpr int kCutHeight = 32;
// The printers' module size until a QR command sets one, and the white border a reader needs.
constexpr int kDefaultQrModuleDots = 3;
constexpr int kQrQuietModules = 4;

using QrSymbols = std::vector<std::optional<QrSymbol>>;

// Pixel size and stretch scale with the line's height and width multipliers, a multiplier of 0
// counting as 1: a double-height, double-width line gets 40-pixel glyphs at 200% stretch.
QFont printerFont(const escpos::TextLine& line) {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(20 * std::max(line.height, 1));
    font.setStretch(100 * std::max(line.width, 1));
    font.setBold(line.bold);
    font.setUnderline(line.underline);
    return font;
}

// The rows a line prints on: its pieces at their printed positions (what comes before the
// first one at the left), or, for a line placed nowhere but its start, its text in its
// alignment; what goes past the right margin continues on the next row, as on the printer.
QStringList printedRows(const escpos::TextLine& line) {
    // Characters that fit on one row at this width: 48 at width 1, 24 at width 2.
    const int room = ReceiptPreview::kColumns / std::max(line.width, 1);
    // A single piece at x 0 prints exactly where unplaced text would, so it is treated as unplaced
    // and may take the line's alignment.
    const bool placed = !line.placed.empty() && !(line.placed.size() == 1 && line.placed.front().x == 0);
    QString laid;
    if (placed) {
        std::size_t placedLength = 0;
        for (const escpos::PlacedText& piece : line.placed)
            placedLength += piece.text.size();
        // The line's text ends with its pieces, so what comes before them is the text less their
        // total length.
        laid = QString::fromStdString(line.text.substr(0, line.text.size() - placedLength));
        for (const escpos::PlacedText& piece : line.placed) {
            // A piece at x 360 starts at column 30; the row is padded with spaces up to that
            // column, or kept as it is when it already reaches past it, so a piece never
            // overwrites earlier text.
            const int column = piece.x / ReceiptPreview::kDotsPerColumn;
            laid = laid.leftJustified(std::max(column, static_cast<int>(laid.size())));
            laid += QString::fromStdString(piece.text);
        }
    } else {
        laid = QString::fromStdString(line.text);
    }
    QStringList rows;
    // The start == 0 test keeps one row for an empty line, so a blank line still takes its height
    // in the picture and a line in the text.
    for (int start = 0; start == 0 || start < laid.size(); start += room) {
        const QString row = laid.mid(start, room);
        // Placed lines keep their own columns and get no padding; centred text gets half the free
        // columns on its left: "TOTAL" at width 1 leaves 43 free and gets 21 spaces.
        const int free = placed ? 0 : room - static_cast<int>(row.size());
        rows << (line.align == 1   ? QString(free / 2, QLatin1Char(' ')) + row
                 : line.align == 2 ? QString(free, QLatin1Char(' ')) + row
                                   : row);
    }
    return rows;
}

int rowHeight(const escpos::TextLine& line) {
    return kLineHeight * std::max(line.height, 1);
}

// The box plus one 24-pixel row per started 40 characters of caption, plus one: a caption of up to
// 39 characters gives 204 pixels, one of 40 to 79 gives 228.
int symbolHeight(const QString& caption) {
    return kSymbolSide + kLineHeight * (1 + static_cast<int>(caption.size()) / 40);
}

int qrModuleDots(const escpos::QrCode& qr) {
    return qr.moduleSize > 0 ? qr.moduleSize : kDefaultQrModuleDots;
}

// Must match what Painter::qr or Painter::symbol returns: the symbol's width plus a four-module
// border on each side, times the module size; 21 modules at 3 dots give 87 pixels.
int qrHeight(const escpos::QrCode& qr, const std::optional<QrSymbol>& symbol) {
    if (!symbol)
        return symbolHeight(QString::fromStdString(qr.data));
    return (symbol->width() + 2 * kQrQuietModules) * qrModuleDots(qr);
}

// The pixels one item takes, used to size the image before anything is painted; a page item takes
// none.
int itemHeight(const escpos::Document& receipt, const QrSymbols& symbols,
               const escpos::Document::Item& item) {
    switch (item.kind) {
    case escpos::Document::Kind::Line:
        return rowHeight(receipt.lines[item.index]) *
               static_cast<int>(printedRows(receipt.lines[item.index]).size());
    case escpos::Document::Kind::QrCode:
        return qrHeight(receipt.qrCodes[item.index], symbols[item.index]);
    case escpos::Document::Kind::Barcode:
        return symbolHeight(QString::fromStdString(receipt.barcodes[item.index].data));
    case escpos::Document::Kind::Page:
        break;
    }
    return 0;
}

class Painter {
public:
    explicit Painter(QImage& image) : m_painter(&image) {
        m_painter.setRenderHint(QPainter::TextAntialiasing);
    }

    // Draws each wrapped row in cells one character wide at the line's width multiplier and
    // returns the y below the last row.
    int line(const escpos::TextLine& line, int y) {
        m_painter.setFont(printerFont(line));
        const int height = rowHeight(line);
        const int width = std::max(line.width, 1) * ReceiptPreview::kDotsPerColumn;
        for (const QString& row : printedRows(line)) {
            // Set again on every row because a reversed row leaves the pen white.
            m_painter.setPen(Qt::black);
            if (line.reverse) {
                // Reverse fills the whole paper width, not only the text, and draws the characters
                // in white over it.
                m_painter.fillRect(QRect(kMargin, y, kPaperWidth, height), Qt::black);
                m_painter.setPen(Qt::white);
            }
            // One character to a column of the printer's font, whatever the desktop font's advance.
            for (int i = 0; i < row.size(); ++i)
                m_painter.drawText(QRect(kMargin + i * width, y, width, height), Qt::AlignCenter,
                                   row.mid(i, 1));
            y += height;
        }
        return y;
    }

    int symbol(const QString& kind, const QString& content, int y) {
        // Centred on the paper and inset 8 pixels at top and bottom within the kSymbolSide strip,
        // which leaves a box 164 pixels high.
        const QRect box(kMargin + (kPaperWidth - kSymbolSide) / 2, y + 8, kSymbolSide, kSymbolSide - 16);
        m_painter.setPen(QPen(Qt::black, 2));
        m_painter.drawRect(box);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(18);
        font.setBold(true);
        m_painter.setFont(font);
        m_painter.drawText(box, Qt::AlignCenter, kind);
        font.setPixelSize(12);
        font.setBold(false);
        m_painter.setFont(font);
        // The same height itemHeight reserved; the content goes below the box and wraps at any
        // character, so long data without spaces stays on the paper.
        const int height = symbolHeight(content);
        m_painter.drawText(QRect(kMargin, y + kSymbolSide, kPaperWidth, height - kSymbolSide),
                           Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere, content);
        return y + height;
    }

    // The symbol's modules at the command's module size, one picture pixel to a printer dot,
    // centred as the receipts print it.
    int qr(const QrSymbol& symbol, int moduleDots, int y) {
        const int side = symbol.width() * moduleDots;
        const int left = kMargin + (kPaperWidth - side) / 2;
        // Starts after a four-module quiet zone; the return value adds the bottom quiet zone too,
        // so the next item keeps the same white border.
        const int top = y + kQrQuietModules * moduleDots;
        for (int row = 0; row < symbol.width(); ++row)
            for (int column = 0; column < symbol.width(); ++column)
                if (symbol.dark(column, row))
                    m_painter.fillRect(left + column * moduleDots, top + row * moduleDots, moduleDots,
                                       moduleDots, Qt::black);
        return top + side + kQrQuietModules * moduleDots;
    }

    // Drawn across the full image width, in the middle of the strip image() reserves below the
    // last item.
    void cut(int y) {
        m_painter.setPen(QPen(Qt::gray, 1, Qt::DashLine));
        m_painter.drawLine(0, y + kCutHeight / 2, kPaperWidth + 2 * kMargin, y + kCutHeight / 2);
    }

private:
    QPainter m_painter;
};

} // namespace

QImage ReceiptPreview::image() const {
    // Each QR code is encoded once, in qrCodes order, so symbols[i] belongs to qrCodes[i] and both
    // the height pass and the paint pass index it by the item's index.
    QrSymbols symbols;
    for (const escpos::QrCode& qr : m_receipt.qrCodes)
        symbols.push_back(QrSymbol::encode(qr.data, qr.level));
    // Margins at top and bottom, plus one cut strip however many cuts the receipt holds.
    int height = 2 * kMargin + (m_receipt.cuts > 0 ? kCutHeight : 0);
    for (const escpos::Document::Item& item : m_receipt.items)
        height += itemHeight(m_receipt, symbols, item);
    QImage image(kPaperWidth + 2 * kMargin, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    Painter painter(image);
    int y = kMargin;
    for (const escpos::Document::Item& item : m_receipt.items) {
        switch (item.kind) {
        case escpos::Document::Kind::Line:
            y = painter.line(m_receipt.lines[item.index], y);
            break;
        case escpos::Document::Kind::QrCode: {
            const escpos::QrCode& qr = m_receipt.qrCodes[item.index];
            const std::optional<QrSymbol>& symbol = symbols[item.index];
            // A QR code that cannot be encoded shows as a framed box with its data under it, as a
            // printer leaves it unprinted.
            y = symbol ? painter.qr(*symbol, qrModuleDots(qr), y)
                       : painter.symbol(QStringLiteral("QR Code não impresso"),
                                        QString::fromStdString(qr.data), y);
            break;
        }
        case escpos::Document::Kind::Barcode:
            y = painter.symbol(QStringLiteral("Código de barras"),
                               QString::fromStdString(m_receipt.barcodes[item.index].data), y);
            break;
        case escpos::Document::Kind::Page: // receipts print in standard mode
            break;
        }
    }
    if (m_receipt.cuts > 0)
        painter.cut(y);
    return image;
}

// One text line per printed row, so centred and right-aligned rows keep their leading spaces; QR
// codes and barcodes become a tagged line with their data, and the result ends with a newline.
QString ReceiptPreview::text() const {
    QStringList lines;
    for (const escpos::Document::Item& item : m_receipt.items) {
        switch (item.kind) {
        case escpos::Document::Kind::Line:
            lines << printedRows(m_receipt.lines[item.index]);
            break;
        case escpos::Document::Kind::QrCode:
            lines << QStringLiteral("[QR Code] ") +
                         QString::fromStdString(m_receipt.qrCodes[item.index].data);
            break;
        case escpos::Document::Kind::Barcode:
            lines << QStringLiteral("[Código de barras] ") +
                         QString::fromStdString(m_receipt.barcodes[item.index].data);
            break;
        case escpos::Document::Kind::Page:
            break;
        }
    }
    // A single cut marker however many cuts there are, matching the one dashed line in the
    // picture.
    if (m_receipt.cuts > 0)
        lines << QStringLiteral("- - - - - - - - - - - - corte - - - - - - - - - - - -");
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace fakeprinter
