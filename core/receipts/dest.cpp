/*
 * Reads the buyer's CPF, CNPJ and name from a "dest" element and writes a smaller JSON form back.
 */
#include "core/receipts/dest.h"

namespace danfe {

Dest Dest::fromMap(const Json& map) {
    requireObject(map, "dest");
    return Dest{readText(map, "CPF"), readText(map, "CNPJ"), readText(map, "xNome")};
}

Json Dest::toMap() const {
    return Json{{"cpf", danfe::toJson(cpf)}, {"xNome", danfe::toJson(xNome)}};
}

} // namespace danfe
