#pragma once

#include "core/receipts/map_reader.h"

namespace danfe {

// The issuer's address, from "enderEmit".
struct EnderEmit {
    Text xLgr, nro, xCpl, xBairro, cMun, xMun;
    Text uF;  // "UF"
    Text cEP; // "CEP"
    Text cPais, xPais, fone;

    static EnderEmit fromMap(const Json& map);
    Json toMap() const;
    QString toJson() const { return jsonText(toMap()); }
};

// The issuer, from "emit".
struct Emit {
    Text cnpj; // "CNPJ"
    Text xNome, xFant;
    Text iE; // "IE"
    Text iM; // "IM"
    Text cRegTrib, indRatISSQN;
    std::optional<EnderEmit> enderEmit;

    static Emit fromMap(const Json& map);
    Json toMap() const;
    QString toJson() const { return jsonText(toMap()); }
};

} // namespace danfe
