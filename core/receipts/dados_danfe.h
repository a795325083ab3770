#pragma once

#include "core/receipts/dest.h"
#include "core/receipts/det.h"
#include "core/receipts/emit.h"
#include "core/receipts/ide.h"
#include "core/receipts/inf_adic.h"
#include "core/receipts/pgto.h"
#include "core/receipts/total.h"

#include <vector>

namespace danfe {

// The body of a fiscal document, from "infCFe" or "infNFe".
struct DadosDanfe {
    std::optional<Ide> ide;
    std::optional<Emit> emit_; // "emit" (a Qt keyword)
    std::optional<Dest> dest;  // nothing also for an empty "dest" element
    std::vector<Det> det;
    std::optional<Total> total;
    std::optional<Pgto> pgto; // "pgto" of a CF-e, else "pag" of an NF-e
    std::optional<InfAdic> infAdic;
    QString chaveNota; // the "Id" attribute without its "CFe"/"NFe": the 44-digit access key
    Text sVersao, sVersaoDadosEnt, sVersaoSB;

    // Fails without items or without the "Id" attribute.
    static DadosDanfe fromMap(const Json& map);
    Json toMap() const;
    QString toJson() const { return jsonText(toMap()); }
};

} // namespace danfe
