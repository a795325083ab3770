#pragma once

#include "core/receipts/map_reader.h"

namespace danfe {

// The product of one item, from "prod".
struct Prod {
    Text cProd, xProd;
    Text nCM;  // "NCM"
    Text cFOP; // "CFOP"
    Text uCom, qCom, vUnCom, vProd, indRegra;
    // The item's total: "vItem", else "vProd" (an NFC-e item has no "vItem"), else "vUnCom";
    // the empty text when none is there. Never the unit price of a larger quantity when the
    // document states the line's total.
    QString vItem;
    QString vDesc;    // "" when absent
    QString vRatDesc; // "" when absent

    static Prod fromMap(const Json& map);
    Json toMap() const;
    QString toJson() const { return jsonText(toMap()); }
};

// One item, from a "det" element.
struct Det {
    std::optional<Prod> prod;
    Text sNItem; // attribute nItem

    static Det fromMap(const Json& map);
    Json toMap() const;
    QString toJson() const { return jsonText(toMap()); }
};

} // namespace danfe
