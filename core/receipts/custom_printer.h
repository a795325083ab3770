#pragma once

#include "core/receipts/danfe.h"

#include <QByteArray>

// Lays out the fiscal receipt of an authorised CF-e or NFC-e for 80 mm paper.
class CustomPrinter final {
public:
    // Printed in place of a QR code longer than the printer's command can carry; the access key
    // printed above it finds the document all the same.
    static constexpr const char* kQrNotPrinted = "QR CODE NAO IMPRESSO: CONSULTE PELA CHAVE ACIMA";

    // The receipt's ESC/POS bytes, all or nothing: throws ReceiptError when a value to be
    // printed is missing or not a number, or a text cannot be printed. The "Data:" line shows
    // the moment of printing, from the application's clock. A QR code the printer's command
    // cannot carry is left out, and kQrNotPrinted says so in its place.
    QByteArray bufferDanfe(const danfe::Danfe& danfe) const;
};
