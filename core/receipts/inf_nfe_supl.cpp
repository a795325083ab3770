/*
 * Reads the NF-e supplement's QR code text and consultation address, and writes them back under
 * the same keys, with absent ones as null.
 */
#include "core/receipts/inf_nfe_supl.h"

namespace danfe {

InfNFeSupl InfNFeSupl::fromMap(const Json& map) {
    requireObject(map, "infNFeSupl");
    return InfNFeSupl{readText(map, "qrCode"), readText(map, "urlChave")};
}

Json InfNFeSupl::toMap() const {
    return Json{{"qrCode", danfe::toJson(qrCode)}, {"urlChave", danfe::toJson(urlChave)}};
}

} // namespace danfe
