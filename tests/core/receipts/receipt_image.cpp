#include "receipt_image.h"
#include "support/screenshot.h"

#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <vector>

namespace testsupport {
namespace {

constexpr int kPaperDots = 576;
constexpr int kCharDots = 12;
constexpr int kLineDots = 26;
constexpr int kQrDots = 220;

struct Segment {
    int x = 0;
    QString text;
    bool bold = false;
    int width = 1;
};

class Painter {
public:
    explicit Painter(QImage& image) : m_painter(&image) {
        m_painter.fillRect(image.rect(), Qt::white);
        m_font.setFamily(QStringLiteral("DejaVu Sans Mono"));
        m_font.setPixelSize(19);
    }

    int run(const QByteArray& bytes) {
        for (int at = 0; at < bytes.size();)
            at = step(bytes, at);
        return m_y + kLineDots;
    }

private:
    int step(const QByteArray& b, int at) {
        const auto byte = [&](int i) {
            return at + i < b.size() ? static_cast<unsigned char>(b[at + i]) : 0;
        };
        const int c = byte(0);
        if (c == 0x1B && byte(1) == 0x24) {
            m_segments.push_back({byte(2) + 256 * byte(3), QString(), m_bold, m_width});
            return at + 4;
        }
        if (c == 0x1B && byte(1) == 0x61) {
            m_align = byte(2) - '0';
            return at + 3;
        }
        if (c == 0x1B && byte(1) == 0x45) {
            m_bold = byte(2) & 1;
            return at + 3;
        }
        if (c == 0x1B && byte(1) == 0x40) {
            m_bold = false;
            m_width = 1;
            m_align = 0;
            return at + 2;
        }
        if (c == 0x1D && byte(1) == 0x21) {
            m_width = (byte(2) >> 4) + 1;
            return at + 3;
        }
        if (c == 0x1D && byte(1) == 0x28 && byte(2) == 0x6B) {
            const int length = byte(3) + 256 * byte(4);
            if (byte(6) == 'P')
                m_qr = QString::fromLatin1(b.mid(at + 8, length - 3));
            else if (byte(6) == 'Q')
                drawQr();
            return at + 5 + length;
        }
        if (c == 0x1D && byte(1) == 0x56) {
            drawCut();
            return at + 3;
        }
        if (c == 0x1C)
            return at + 2;
        if (c == 0x0A) {
            endLine();
            return at + 1;
        }
        if (m_segments.empty())
            m_segments.push_back({0, QString(), m_bold, m_width});
        m_segments.back().bold = m_bold;
        m_segments.back().width = m_width;
        m_segments.back().text.append(QChar(c));
        return at + 1;
    }

    void endLine() {
        for (const Segment& s : m_segments) {
            int x = s.x;
            const int length = static_cast<int>(s.text.size()) * kCharDots * s.width;
            if (m_segments.size() == 1 && x == 0 && m_align > 0)
                x = m_align == 1 ? (kPaperDots - length) / 2 : kPaperDots - length;
            QFont font = m_font;
            font.setBold(s.bold);
            font.setStretch(s.width * 100);
            m_painter.setFont(font);
            for (int i = 0; i < s.text.size(); ++i)
                m_painter.drawText(QRect(x + i * kCharDots * s.width, m_y, kCharDots * s.width, kLineDots),
                                   Qt::AlignCenter, s.text.mid(i, 1));
        }
        m_segments.clear();
        m_y += kLineDots;
    }

    void drawQr() {
        const QRect box((kPaperDots - kQrDots) / 2, m_y + 4, kQrDots, kQrDots);
        m_painter.setPen(QPen(Qt::black, 3));
        m_painter.drawRect(box);
        QFont small = m_font;
        small.setPixelSize(11);
        m_painter.setFont(small);
        m_painter.drawText(box.adjusted(8, 8, -8, -8), Qt::TextWrapAnywhere, QStringLiteral("QR: ") + m_qr);
        m_painter.setPen(Qt::black);
        m_y += kQrDots + 8;
    }

    void drawCut() {
        m_painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        m_painter.drawLine(0, m_y + kLineDots / 2, kPaperDots, m_y + kLineDots / 2);
        m_painter.setPen(Qt::black);
        m_y += kLineDots;
    }

    QPainter m_painter;
    QFont m_font;
    std::vector<Segment> m_segments;
    QString m_qr;
    int m_y = 8;
    int m_align = 0;
    bool m_bold = false;
    int m_width = 1;
};

} // namespace

QImage renderReceipt(const QByteArray& bytes) {
    QImage image(kPaperDots, 20000, QImage::Format_RGB32);
    int height = 0;
    {
        Painter painter(image);
        height = painter.run(bytes);
    }
    return image.copy(0, 0, kPaperDots, std::min(height, image.height()));
}

QString saveReceiptImage(const QImage& image, const QString& name) {
    QLabel view;
    view.setPixmap(QPixmap::fromImage(image));
    view.resize(image.size());
    return saveScreenshot(&view, name);
}

} // namespace testsupport
