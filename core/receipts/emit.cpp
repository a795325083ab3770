/*
 * Reads the issuer and its address from "emit" and "enderEmit" and writes both back as JSON.
 * Emit::fromMap reads the address as a nested record through readRecord, and Emit::toMap writes it
 * as a nested object under "enderEmit". Every field is optional text.
 */
#include "core/receipts/emit.h"

namespace danfe {

EnderEmit EnderEmit::fromMap(const Json& map) {
    requireObject(map, "enderEmit");
    EnderEmit address;
    address.xLgr = readText(map, "xLgr");
    address.nro = readText(map, "nro");
    address.xCpl = readText(map, "xCpl");
    address.xBairro = readText(map, "xBairro");
    address.cMun = readText(map, "cMun");
    address.xMun = readText(map, "xMun");
    // Upper-case XML names map to lower-case-led fields: "UF" becomes uF and "CEP" becomes cEP,
    // and toMap writes those field names, not the XML ones.
    address.uF = readText(map, "UF");
    address.cEP = readText(map, "CEP");
    address.cPais = readText(map, "cPais");
    address.xPais = readText(map, "xPais");
    address.fone = readText(map, "fone");
    return address;
}

Json EnderEmit::toMap() const {
    return Json{
        {"xLgr", danfe::toJson(xLgr)},       {"nro", danfe::toJson(nro)},   {"xCpl", danfe::toJson(xCpl)},
        {"xBairro", danfe::toJson(xBairro)}, {"cMun", danfe::toJson(cMun)}, {"xMun", danfe::toJson(xMun)},
        {"uF", danfe::toJson(uF)},           {"cEP", danfe::toJson(cEP)},   {"cPais", danfe::toJson(cPais)},
        {"xPais", danfe::toJson(xPais)},     {"fone", danfe::toJson(fone)}};
}

Emit Emit::fromMap(const Json& map) {
    requireObject(map, "emit");
    Emit emit;
    // Likewise "CNPJ", "IE" and "IM" are written back as "cnpj", "iE" and "iM".
    emit.cnpj = readText(map, "CNPJ");
    emit.xNome = readText(map, "xNome");
    emit.xFant = readText(map, "xFant");
    emit.iE = readText(map, "IE");
    emit.iM = readText(map, "IM");
    emit.cRegTrib = readText(map, "cRegTrib");
    emit.indRatISSQN = readText(map, "indRatISSQN");
    emit.enderEmit = readRecord<EnderEmit>(map, "enderEmit");
    return emit;
}

Json Emit::toMap() const {
    return Json{{"cnpj", danfe::toJson(cnpj)},
                {"xNome", danfe::toJson(xNome)},
                {"xFant", danfe::toJson(xFant)},
                {"iE", danfe::toJson(iE)},
                {"iM", danfe::toJson(iM)},
                {"cRegTrib", danfe::toJson(cRegTrib)},
                {"indRatISSQN", danfe::toJson(indRatISSQN)},
                {"enderEmit", danfe::toJson(enderEmit)}};
}

} // namespace danfe
