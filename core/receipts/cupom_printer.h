#pragma once

#include "core/text/json.h"

#include <QByteArray>

// Lays out the receipt without fiscal value for 80 mm paper, from the "Cupom" document of a
// sale converted to the plain tree shape (elements as objects, repeated ones as arrays, empty
// ones as null).
class CupomPrinter final {
public:
    // The receipt's ESC/POS bytes, all or nothing: throws ReceiptError when the document has
    // no items, an amount is missing or not a number, or a text cannot be printed. The "Data:"
    // line shows the moment of printing, from the application's clock.
    QByteArray bufferDanfe(const Json& document) const;
};
