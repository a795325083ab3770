/*
 * Reads the additional-information record and its optional tax authority note from the converted
 * tree, and writes both back under the same keys, with absent fields as null.
 */
#include "core/receipts/inf_adic.h"

namespace danfe {

ObsFisco ObsFisco::fromMap(const Json& map) {
    requireObject(map, "obsFisco");
    return ObsFisco{readText(map, "xTexto"), readText(map, "sXCampo")};
}

Json ObsFisco::toMap() const {
    return Json{{"xTexto", danfe::toJson(xTexto)}, {"sXCampo", danfe::toJson(sXCampo)}};
}

InfAdic InfAdic::fromMap(const Json& map) {
    requireObject(map, "infAdic");
    return InfAdic{readText(map, "infCpl"), readRecord<ObsFisco>(map, "obsFisco")};
}

Json InfAdic::toMap() const {
    return Json{{"infCpl", danfe::toJson(infCpl)}, {"obsFisco", danfe::toJson(obsFisco)}};
}

} // namespace danfe
