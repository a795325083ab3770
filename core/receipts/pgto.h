#pragma once

#include "core/receipts/map_reader.h"

#include <vector>

namespace danfe {

// One payment: the method's name looked up from its fiscal code, and the amount.
struct MP {
    Text cMP; // the name from the payment code table; nothing for a code not in it
    Text vMP; // "vMP" of a CF-e, else "vPag"

    // The code is "cMP" of a CF-e, else "tPag" of an NF-e.
    static MP fromMap(const Json& map);
    Json toMap() const;
    QString toJson() const { return jsonText(toMap()); }

    // The method's name for a fiscal payment code, compared as text ("01" is "Dinheiro").
    static Text methodName(const Text& code);
};

// The payments, from "pgto" of a CF-e (entries "MP") or "pag" of an NF-e (entries "detPag").
struct Pgto {
    std::optional<std::vector<danfe::MP>> MP;
    Text vTroco;

    static Pgto fromMap(const Json& map);
    Json toMap() const;
    QString toJson() const { return jsonText(toMap()); }
};

} // namespace danfe
