#pragma once

#include "core/receipts/danfe.h"

#include <QByteArray>

// Lays out the fiscal receipt of an authorised CF-e or NFC-e for 80 mm paper.
class CustomPrinter final {
public:
    // The receipt's ESC/POS bytes, all or nothing: throws ReceiptError when a value to be
    // printed is missing or not a number, or a text cannot be printed. The "Data:" line shows
    // the moment of printing, from the application's clock.
    QByteArray bufferDanfe(const danfe::Danfe& danfe) const;
};
