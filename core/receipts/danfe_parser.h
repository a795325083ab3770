#pragma once

#include "core/receipts/danfe.h"

namespace danfe {

// Reads an authorised fiscal document's XML into the receipt model.
class DanfeParser final {
public:
    // The model of a "CFe", "nfeProc" or bare "NFe" document; nothing for any other root.
    // Throws ReceiptError for malformed XML or a document whose shape cannot be read.
    static std::optional<Danfe> _parseDanfe(const QString& xml);
};

} // namespace danfe
