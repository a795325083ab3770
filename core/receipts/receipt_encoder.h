#pragma once

#include "core/receipts/receipt_style.h"

#include <QByteArray>

#include <vector>

// ESC/POS bytes for an 80 mm receipt (576 dots, 48 characters of 12 dots per line).
//
// Texts are written as ISO-8859-1 after their control characters (C0, DEL, C1) are dropped, so
// that no text can command the printer, and a few typographic characters are folded into their
// plain forms; no code table is ever selected, so the printer's own table decides how bytes
// A0 to FF look. A QR code's content is data counted in its command and is sent as it is. Every cell is
// placed at an absolute dot position, and a style command is sent only when the printer has not already been
// told that style by this encoder. Every operation returns the bytes to append; a text that cannot be written
// and a row whose widths are wrong throw ReceiptError.
class ReceiptEncoder final {
public:
    static constexpr int kCharsPerLine = 48;

    // One line of text at position 0; justification comes from the style alone. Never wrapped.
    QByteArray textLine(const QString& text, const ReceiptStyle& style);
    // One row of columns whose widths add up to 12; a text longer than its column continues in
    // the same column on the following lines.
    QByteArray row(const std::vector<ReceiptColumn>& columns);
    // A line of 48 "-" in the default style.
    QByteArray rule();
    // The given bytes unchanged, after cancelling Kanji mode; the recorded style is untouched.
    QByteArray raw(const QByteArray& bytes);
    // The most content bytes one QR code command carries: its two-byte length also counts the
    // three bytes that name the function.
    static constexpr int kMaxQrBytes = 0xFFFF - 3;
    // Whether qr() can carry `content`.
    static bool qrFits(const QString& content);
    // A centred QR code (module size 4, error correction L) holding `content` in ISO-8859-1.
    // Content longer than kMaxQrBytes throws ReceiptError: its length would wrap, and the rest of
    // it would reach the printer as commands.
    QByteArray qr(const QString& content);
    // `lines` line feeds; nothing below 1.
    QByteArray feed(int lines);
    // Five line feeds, then a full cut.
    QByteArray cut();
    // Initialises the printer and forgets the style it was told.
    QByteArray reset();

private:
    QByteArray styleChange(const ReceiptStyle& style);
    void appendStyleChange(QByteArray& out, const ReceiptStyle& style);
    void appendCell(QByteArray& out, const QByteArray& bytes, const ReceiptStyle& style, int start,
                    int width);

    ReceiptStyle m_state;
};
