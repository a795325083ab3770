#pragma once

#include "core/receipts/dados_danfe.h"
#include "core/receipts/inf_nfe_supl.h"

namespace danfe {

// The receipt model of one authorised fiscal document (a CF-e or an NF-e/NFC-e).
struct Danfe {
    std::optional<DadosDanfe> dados;
    QString tipo; // "CFe" or "NFe"
    std::optional<InfNFeSupl> infNFeSupl;
    // What the receipt's QR code carries: for an NF-e the supplement's qrCode; for a CF-e the
    // standard consultation content "key|yyyyMMddHHmmss|total|consumer document|signature".
    Text qrCode;

    // From the value of a root "CFe". Fails when the QR signature is missing or shorter than
    // a signature can be.
    static Danfe fromMapSat(const Json& cfe);
    // From the value of a root "nfeProc" or a bare "NFe".
    static Danfe fromMapNFce(const Json& node);
    // Writes "dados" only.
    Json toMap() const;
    QString toJson() const { return jsonText(toMap()); }
};

} // namespace danfe
