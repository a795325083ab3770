#pragma once

#include "core/receipts/map_reader.h"

namespace danfe {

// The totals, from "total" of a CF-e (with "vCFe" and "DescAcrEntr") or of an NF-e.
struct Total {
    QString valorTotal; // "vCFe", else ICMSTot/vProd; "0.00" when absent
    Text vProd;         // ICMSTot/vProd
    QString desconto;   // the document's discount; "0.00" when absent
    Text acrescimo;     // ICMSTot/vOutro
    QString valorPago;  // "vCFe", else ICMSTot/vNF; "0.00" when absent

    // Fails when "ICMSTot" is not an object.
    static Total fromMap(const Json& map);
    // Writes "valorTotal", "valorPago", "desconto" and "acrescimo".
    Json toMap() const;
    QString toJson() const { return jsonText(toMap()); }
};

} // namespace danfe
