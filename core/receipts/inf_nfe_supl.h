#pragma once

#include "core/receipts/map_reader.h"

namespace danfe {

// The NF-e supplement, from "infNFeSupl": the consumer's QR code and consultation address.
struct InfNFeSupl {
    Text qrCode, urlChave;

    static InfNFeSupl fromMap(const Json& map);
    Json toMap() const;
    QString toJson() const { return jsonText(toMap()); }
};

} // namespace danfe
