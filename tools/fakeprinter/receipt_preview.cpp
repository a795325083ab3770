#include "tools/fakeprinter/receipt_preview.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

#include <algorithm>

namespace fakeprinter {
namespace {

constexpr int kPaperWidth = ReceiptPreview::kColumns * ReceiptPreview::kDotsPerColumn;
constexpr int kMargin = 24;
constexpr int kLineHeight = 24;
constexpr int kSymbolSide = 180;
constexpr int kCutHeight = 32;

QFont printerFont(const escpos::TextLine& line) {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(20 * std::max(line.height, 1));
    font.setStretch(100 * std::max(line.width, 1));
    font.setBold(line.bold);
    font.setUnderline(line.underline);
    return font;
}

// A line's text laid out in columns: the pieces at their printed positions (what comes before
// the first one at the left), or, for a line placed nowhere but its start, the whole text in its
// alignment.
QString columnText(const escpos::TextLine& line, int columns) {
    const QString whole = QString::fromStdString(line.text);
    const bool placed = !line.placed.empty() && !(line.placed.size() == 1 && line.placed.front().x == 0);
    if (placed) {
        std::size_t placedLength = 0;
        for (const escpos::PlacedText& piece : line.placed)
            placedLength += piece.text.size();
        QString laid = QString::fromStdString(line.text.substr(0, line.text.size() - placedLength));
        for (const escpos::PlacedText& piece : line.placed) {
            const int column = piece.x / ReceiptPreview::kDotsPerColumn;
            laid = laid.leftJustified(std::max(column, static_cast<int>(laid.size())));
            laid += QString::fromStdString(piece.text);
        }
        return laid;
    }
    const int room = columns / std::max(line.width, 1);
    const int free = std::max(room - static_cast<int>(whole.size()), 0);
    if (line.align == 1)
        return QString(free / 2, QLatin1Char(' ')) + whole;
    if (line.align == 2)
        return QString(free, QLatin1Char(' ')) + whole;
    return whole;
}

int symbolHeight(const QString& caption) {
    return kSymbolSide + kLineHeight * (1 + static_cast<int>(caption.size()) / 40);
}

int itemHeight(const escpos::Document& receipt, const escpos::Document::Item& item) {
    switch (item.kind) {
    case escpos::Document::Kind::Line:
        return kLineHeight * std::max(receipt.lines[item.index].height, 1);
    case escpos::Document::Kind::QrCode:
        return symbolHeight(QString::fromStdString(receipt.qrCodes[item.index].data));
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

    int line(const escpos::TextLine& line, int y) {
        m_painter.setFont(printerFont(line));
        m_painter.setPen(Qt::black);
        const int height = kLineHeight * std::max(line.height, 1);
        const QRect row(kMargin, y, kPaperWidth, height);
        if (line.reverse) {
            m_painter.fillRect(row, Qt::black);
            m_painter.setPen(Qt::white);
        }
        const QFontMetrics metrics(m_painter.font());
        // The printer font's columns, whatever the desktop font's advance is.
        const QString laid = columnText(line, ReceiptPreview::kColumns);
        const int width = std::max(line.width, 1) * ReceiptPreview::kDotsPerColumn;
        for (int i = 0; i < laid.size(); ++i)
            m_painter.drawText(QRect(kMargin + i * width, y, width, height), Qt::AlignCenter, laid.mid(i, 1));
        return y + height;
    }

    int symbol(const QString& kind, const QString& content, int y) {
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
        const int height = symbolHeight(content);
        m_painter.drawText(QRect(kMargin, y + kSymbolSide, kPaperWidth, height - kSymbolSide),
                           Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere, content);
        return y + height;
    }

    void cut(int y) {
        m_painter.setPen(QPen(Qt::gray, 1, Qt::DashLine));
        m_painter.drawLine(0, y + kCutHeight / 2, kPaperWidth + 2 * kMargin, y + kCutHeight / 2);
    }

private:
    QPainter m_painter;
};

} // namespace

QImage ReceiptPreview::image() const {
    int height = 2 * kMargin + (m_receipt.cuts > 0 ? kCutHeight : 0);
    for (const escpos::Document::Item& item : m_receipt.items)
        height += itemHeight(m_receipt, item);
    QImage image(kPaperWidth + 2 * kMargin, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    Painter painter(image);
    int y = kMargin;
    for (const escpos::Document::Item& item : m_receipt.items) {
        switch (item.kind) {
        case escpos::Document::Kind::Line:
            y = painter.line(m_receipt.lines[item.index], y);
            break;
        case escpos::Document::Kind::QrCode:
            y = painter.symbol(QStringLiteral("QR Code"),
                               QString::fromStdString(m_receipt.qrCodes[item.index].data), y);
            break;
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

QString ReceiptPreview::text() const {
    QStringList lines;
    for (const escpos::Document::Item& item : m_receipt.items) {
        switch (item.kind) {
        case escpos::Document::Kind::Line:
            lines << columnText(m_receipt.lines[item.index], kColumns);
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
    if (m_receipt.cuts > 0)
        lines << QStringLiteral("- - - - - - - - - - - - corte - - - - - - - - - - - -");
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace fakeprinter
