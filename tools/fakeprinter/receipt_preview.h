#pragma once

#include "tools/fakeprinter/escpos_decoder.h"

#include <QImage>
#include <QString>

namespace fakeprinter {

// What a decoded receipt looks like on 80 mm paper, for a person to look at: as an image with
// the lines in their alignment, size and weight, and as text of 48 columns. A QR code or a
// barcode shows as a framed box with its content written under it (the preview draws no
// symbol), the paper cut as a dashed line.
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
