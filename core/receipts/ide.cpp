/*
 * Reads a document's identification block from "ide", with the fields of both a CF-e and an NF-e,
 * and writes it back as JSON. Fields belonging to the other kind are absent from its tree and stay
 * empty.
 */
#include "core/receipts/ide.h"

namespace danfe {

Ide Ide::fromMap(const Json& map) {
    requireObject(map, "ide");
    Ide ide;
    ide.cUF = readText(map, "cUF");
    ide.cNF = readText(map, "cNF");
    ide.mod = readText(map, "mod");
    ide.nserieSAT = readText(map, "nserieSAT");
    ide.serie = readText(map, "serie");
    ide.dEmi = readText(map, "dEmi");
    ide.hEmi = readText(map, "hEmi");
    ide.cDV = readText(map, "cDV");
    ide.tpAmb = readText(map, "tpAmb");
    // The XML "CNPJ" is held and written as "cNPJ".
    ide.cNPJ = readText(map, "CNPJ");
    ide.signAC = readText(map, "signAC");
    ide.assinaturaQRCODE = readText(map, "assinaturaQRCODE");
    ide.numeroCaixa = readText(map, "numeroCaixa");
    // One field serves both kinds: a CF-e's "nCFe" when present, else an NF-e's "nNF", so receipts
    // can print the number without knowing the kind.
    ide.nNF = readText(map, has(map, "nCFe") ? "nCFe" : "nNF");
    ide.dhEmi = readText(map, "dhEmi");
    return ide;
}

Json Ide::toMap() const {
    return Json{{"cUF", danfe::toJson(cUF)},
                {"cNF", danfe::toJson(cNF)},
                {"mod", danfe::toJson(mod)},
                {"nserieSAT", danfe::toJson(nserieSAT)},
                {"serie", danfe::toJson(serie)},
                {"dEmi", danfe::toJson(dEmi)},
                {"hEmi", danfe::toJson(hEmi)},
                {"cDV", danfe::toJson(cDV)},
                {"nNF", danfe::toJson(nNF)},
                {"dhEmi", danfe::toJson(dhEmi)},
                {"tpAmb", danfe::toJson(tpAmb)},
                {"cNPJ", danfe::toJson(cNPJ)},
                {"signAC", danfe::toJson(signAC)},
                {"assinaturaQRCODE", danfe::toJson(assinaturaQRCODE)},
                {"numeroCaixa", danfe::toJson(numeroCaixa)}};
}

} // namespace danfe
