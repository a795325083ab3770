#pragma once

#include "core/receipts/map_reader.h"

namespace danfe {

// The authorisation data, from "infProt".
struct InfProt {
    Text tpAmb, verAplic, chNFe, dhRecbto, nProt, digVal, cStat, xMotivo;

    static InfProt fromMap(const Json& map);
    Json toMap() const;
    QString toJson() const { return jsonText(toMap()); }
};

// The authorisation protocol of an NF-e, from "protNFe".
struct ProtNFe {
    Text sVersao; // attribute versao
    std::optional<InfProt> infProt;

    static ProtNFe fromMap(const Json& map);
    Json toMap() const;
    QString toJson() const { return jsonText(toMap()); }
};

} // namespace danfe
