/*
 * Reads an NF-e's authorisation protocol and its optional authorisation data, and writes them back
 * with absent fields as null.
 */
#include "core/receipts/prot_nfe.h"

namespace danfe {

InfProt InfProt::fromMap(const Json& map) {
    requireObject(map, "infProt");
    // The values follow InfProt's field declaration order, which aggregate initialisation
    // requires.
    return InfProt{readText(map, "tpAmb"),    readText(map, "verAplic"), readText(map, "chNFe"),
                   readText(map, "dhRecbto"), readText(map, "nProt"),    readText(map, "digVal"),
                   readText(map, "cStat"),    readText(map, "xMotivo")};
}

Json InfProt::toMap() const {
    return Json{{"tpAmb", danfe::toJson(tpAmb)}, {"verAplic", danfe::toJson(verAplic)},
                {"chNFe", danfe::toJson(chNFe)}, {"dhRecbto", danfe::toJson(dhRecbto)},
                {"nProt", danfe::toJson(nProt)}, {"digVal", danfe::toJson(digVal)},
                {"cStat", danfe::toJson(cStat)}, {"xMotivo", danfe::toJson(xMotivo)}};
}

ProtNFe ProtNFe::fromMap(const Json& map) {
    requireObject(map, "protNFe");
    // The version attribute is read from the key "_versao"; toMap writes it under "sVersao".
    return ProtNFe{readText(map, "_versao"), readRecord<InfProt>(map, "infProt")};
}

Json ProtNFe::toMap() const {
    return Json{{"sVersao", danfe::toJson(sVersao)}, {"infProt", danfe::toJson(infProt)}};
}

} // namespace danfe
