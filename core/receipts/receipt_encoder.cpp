/*
 * Every cell is built by appendCell, which positions it, sends only the style changes against
 * m_state and then the filtered bytes; row splits long texts across lines by each column's
 * capacity, and reset must go with the printer's initialisation so that m_state matches it again.
 */
#include "core/receipts/receipt_encoder.h"

#include "core/receipts/receipt_error.h"

#include <cmath>

namespace {

constexpr int kCharDots = 12;
constexpr int kDotsPerTwelfth = 48;
constexpr int kColumnGap = 6; // the 5-dot gap at a column's right end, plus its last dot
const QByteArray kCancelKanji("\x1c\x2e", 2);

[[noreturn]] void failCharacter(char16_t code) {
    // The code is shown as four upper-case hex digits, so 0x2013 gives "U+2013".
    throw ReceiptError(QStringLiteral("The printer cannot print the character U+%1")
                           .arg(QString::number(code, 16).toUpper().rightJustified(4, QLatin1Char('0'))));
}

// A control character in a text would reach the printer as a command (ESC p opens the cash
// drawer, a line feed breaks a row), so none is ever printed: C0, DEL and C1.
bool isControl(char16_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

// Every text of a receipt passes here: control characters are dropped, the typographic
// characters that receipts commonly carry are folded, and the rest is written as ISO-8859-1.
QByteArray printable(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        char16_t code = c.unicode();
        if (isControl(code))
            continue;
        switch (code) {
        case 0x2019:
        case 0x00B4:
            code = '\'';
            break;
        case 0x00BB:
            code = '"';
            break;
        case 0x00A0:
            code = ' ';
            break;
        case 0x2022:
            code = '.';
            break;
        default:
            break;
        }
        // Anything above 0xFF left after folding throws and fails the whole receipt; "é" (0xE9)
        // passes as one byte.
        if (code > 0xFF)
            failCharacter(code);
        bytes.append(static_cast<char>(code));
    }
    return bytes;
}

int columnFrom(int start) {
    // Column 0 starts at dot 0; later columns start one dot before their twelfth, so start 6 gives
    // 287.
    return start == 0 ? 0 : kDotsPerTwelfth * start - 1;
}
int columnTo(int start, int width) {
    // The right edge leaves the column gap: start 0 with width 6 gives 282, and start 6 with width
    // 6 gives 570.
    return kDotsPerTwelfth * (start + width) - kColumnGap;
}

void appendPosition(QByteArray& out, double dots) {
    // Negative positions clamp to 0 and fractions round; the count follows as its low byte then
    // its high byte, so 474 is sent as 218 and 1.
    const int n = static_cast<int>(std::lround(std::max(dots, 0.0)));
    out.append("\x1b\x24", 2).append(static_cast<char>(n % 256)).append(static_cast<char>(n / 256));
}

QByteArray qrFunction(char function, const QByteArray& parameters) {
    const int size = parameters.size() + 2;
    QByteArray bytes("\x1d\x28\x6b", 3);
    bytes.append(static_cast<char>(size % 256));
    bytes.append(static_cast<char>(size / 256));
    bytes.append('1');
    bytes.append(function);
    return bytes + parameters;
}

void checkWidths(const std::vector<ReceiptColumn>& columns) {
    int total = 0;
    for (const ReceiptColumn& column : columns) {
        if (column.width < 1 || column.width > 12)
            throw ReceiptError(QStringLiteral("Column width must be between 1..12"));
        total += column.width;
    }
    // An empty column list totals 0 and fails here.
    if (total != 12)
        throw ReceiptError(QStringLiteral("Total columns width must be equal to 12"));
}

} // namespace

QByteArray ReceiptEncoder::styleChange(const ReceiptStyle& style) {
    QByteArray bytes;
    appendStyleChange(bytes, style);
    return bytes;
}

void ReceiptEncoder::appendStyleChange(QByteArray& bytes, const ReceiptStyle& style) {
    if (style.align != m_state.align) {
        // The justification byte is '0', '1' or '2', following the enum order Left, Center, Right.
        bytes.append("\x1b\x61", 2).append(static_cast<char>('0' + static_cast<int>(style.align)));
        m_state.align = style.align;
    }
    if (style.bold != m_state.bold) {
        bytes.append("\x1b\x45", 2).append(style.bold ? '\x01' : '\x00');
        m_state.bold = style.bold;
    }
    if (style.width != m_state.width) {
        // Width 1 sends 0 and width 2 sends 16: the horizontal multiplier sits in the upper four
        // bits, and the height stays normal.
        bytes.append("\x1d\x21", 2).append(static_cast<char>((style.width - 1) * 16));
        m_state.width = style.width;
    }
    bytes.append(kCancelKanji);
}

void ReceiptEncoder::appendCell(QByteArray& out, const QByteArray& bytes, const ReceiptStyle& style,
                                int start, int width) {
    double from = columnFrom(start);
    if (width != 12) {
        const double to = columnTo(start, width);
        const double length = static_cast<double>(bytes.size()) * kCharDots * style.width;
        if (style.align == ReceiptStyle::Align::Right)
            from = to - length;
        else if (style.align == ReceiptStyle::Align::Center)
            from = from + (to - from) / 2 - length / 2;
    }
    appendPosition(out, from);
    appendStyleChange(out, style);
    out.append(bytes);
}

QByteArray ReceiptEncoder::textLine(const QString& text, const ReceiptStyle& style) {
    QByteArray out;
    // Width 12 at start 0, so the position is 0, no capacity applies and the text is never split.
    appendCell(out, printable(text), style, 0, 12);
    return out.append('\n');
}

QByteArray ReceiptEncoder::row(const std::vector<ReceiptColumn>& columns) {
    checkWidths(columns);
    // Each column's bytes are printed `capacity` at a time: the row's line, then continuation
    // lines for as long as any column has bytes left.
    struct Cell {
        QByteArray bytes;
        int capacity;
        int start;
    };
    std::vector<Cell> cells;
    cells.reserve(columns.size());
    int start = 0;
    int lines = 1;
    for (const ReceiptColumn& column : columns) {
        // Capacity is the column's dot span divided by the character width: a full line gives 570
        // / 12 = 47, and a 6-twelfth column gives 282 / 12 = 23.
        const int capacity =
            (columnTo(start, column.width) - columnFrom(start)) / (kCharDots * column.style.width);
        QByteArray bytes = printable(column.text);
        // Lines is the ceiling of bytes over capacity, so 50 bytes in 23 give 3; an empty text
        // adds no line beyond the first.
        lines = std::max(lines, static_cast<int>((bytes.size() + capacity - 1) / capacity));
        cells.push_back({std::move(bytes), capacity, start});
        start += column.width;
    }
    QByteArray out;
    for (int line = 0; line < lines; ++line) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const Cell& cell = cells[i];
            appendCell(out, cell.bytes.mid(line * cell.capacity, cell.capacity), columns[i].style, cell.start,
                       columns[i].width);
        }
        out.append('\n');
    }
    return out;
}

QByteArray ReceiptEncoder::rule() {
    return textLine(QString(kCharsPerLine, QLatin1Char('-')), ReceiptStyle());
}

QByteArray ReceiptEncoder::raw(const QByteArray& bytes) {
    return kCancelKanji + bytes;
}

bool ReceiptEncoder::qrFits(const QString& content) {
    return content.size() <= kMaxQrBytes; // one byte per character, as qr() writes them
}

QByteArray ReceiptEncoder::qr(const QString& content) {
    for (const QChar c : content) {
        if (c.unicode() > 0xFF)
            failCharacter(c.unicode());
    }
    if (!qrFits(content))
        throw ReceiptError(QStringLiteral("A QR code holds at most %1 bytes").arg(kMaxQrBytes));
    const QByteArray data = content.toLatin1();
    ReceiptStyle centred;
    centred.align = ReceiptStyle::Align::Center;
    // Module size, error correction and the stored data come before the 'Q' function that prints;
    // the 'P' data carries a leading "0".
    return styleChange(centred) + qrFunction('C', QByteArray(1, '\x04')) + qrFunction('E', "0") +
           qrFunction('P', QByteArray("0") + data) + qrFunction('R', "0") + qrFunction('Q', "0");
}

QByteArray ReceiptEncoder::feed(int lines) {
    return QByteArray(std::max(lines, 0), '\n');
}

QByteArray ReceiptEncoder::cut() {
    return feed(5) + QByteArray("\x1d\x56\x30", 3);
}

QByteArray ReceiptEncoder::reset() {
    // Clearing m_state along with ESC @ keeps the recorded style equal to the printer's
    // initialised one, so the next cell sends only what differs from the default.
    m_state = ReceiptStyle();
    return QByteArray("\x1b\x40", 2);
}
