#pragma once

#include "printer/receipts/item_fiscal.h"

namespace orn {

// An NFC-e line: the common fields plus the product's GTIN as written in the XML.
class ItemNFCe final : public ItemFiscal {
public:
    const QString& cEAN() const { return m_cEAN; }
    void setCEAN(const QString& valor) { m_cEAN = valor; }

private:
    QString m_cEAN;
};

} // namespace orn
