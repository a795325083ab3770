#pragma once

#include "core/receipts/map_reader.h"

namespace danfe {

// Identification of the fiscal document; every field as read from "ide".
struct Ide {
    Text cUF, cNF, mod, nserieSAT, serie, dEmi, hEmi, cDV, tpAmb;
    Text cNPJ; // "CNPJ"
    Text signAC, assinaturaQRCODE, numeroCaixa;
    Text nNF; // "nCFe" of a CF-e, else "nNF"
    Text dhEmi;

    static Ide fromMap(const Json& map);
    Json toMap() const;
    QString toJson() const { return jsonText(toMap()); }
};

} // namespace danfe
