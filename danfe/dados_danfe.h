#pragma once

#include "danfe/dest.h"
#include "danfe/det.h"
#include "danfe/emit.h"
#include "danfe/ide.h"
#include "danfe/inf_adic.h"
#include "danfe/pgto.h"
#include "danfe/total.h"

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
