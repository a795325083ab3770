#pragma once

#include "core/receipts/map_reader.h"

namespace danfe {

// The tax authority's note, from "obsFisco".
struct ObsFisco {
    Text xTexto, sXCampo;

    static ObsFisco fromMap(const Json& map);
    Json toMap() const;
    QString toJson() const { return jsonText(toMap()); }
};

// Additional information, from "infAdic".
struct InfAdic {
    Text infCpl;
    std::optional<ObsFisco> obsFisco;

    static InfAdic fromMap(const Json& map);
    Json toMap() const;
    QString toJson() const { return jsonText(toMap()); }
};

} // namespace danfe
