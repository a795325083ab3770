#pragma once

#include "core/receipts/map_reader.h"

namespace danfe {

// The buyer, from "dest".
struct Dest {
    Text cpf;  // "CPF"
    Text cnpj; // "CNPJ"
    Text xNome;

    static Dest fromMap(const Json& map);
    // Writes "cpf" and "xNome" only.
    Json toMap() const;
    QString toJson() const { return jsonText(toMap()); }
};

} // namespace danfe
