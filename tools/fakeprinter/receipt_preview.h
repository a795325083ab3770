#pragma once

#include "tools/fakeprinter/escpos_decoder.h"

#include <QImage>
#include <QString>

namespace fakeprinter {

// What a decoded receipt looks like on 80 mm paper, for a person to look at: as an image with
// the lines in their alignment, size and weight, and as text of 48 columns. A QR code is drawn
// as the symbol the printer prints (a QR reader reads the picture); data that no QR code holds,
// which a printer leaves unprinted, and a barcode show as a framed box with the content under
// it; the paper cut shows as a dashed line.
class ReceiptPreview {
public:
    static constexpr int kColumns = 48;
    static constexpr int kDotsPerColumn = 12; // font A on 576 printable dots

    explicit ReceiptPreview(const escpos::Document& receipt) : m_receipt(receipt) {}

    // Needs a QGuiApplication for its fonts.
    QImage image() const;
    QString text() const;

private:
    const escpos::Document& m_receipt;
};

} // namespace fakeprinter
