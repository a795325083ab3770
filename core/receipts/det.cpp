/*
 * Reads each item and its product from a "det" element and writes both back as JSON. The item
 * number comes from the "_nItem" attribute, and the product is a nested optional record.
 */
#include "core/receipts/det.h"

namespace danfe {

Prod Prod::fromMap(const Json& map) {
    requireObject(map, "prod");
    Prod prod;
    prod.cProd = readText(map, "cProd");
    prod.xProd = readText(map, "xProd");
    prod.nCM = readText(map, "NCM");
    prod.cFOP = readText(map, "CFOP");
    prod.uCom = readText(map, "uCom");
    prod.qCom = readText(map, "qCom");
    prod.vUnCom = readText(map, "vUnCom");
    prod.vProd = readText(map, "vProd");
    prod.indRegra = readText(map, "indRegra");
    // Picks the first key present: a CF-e item with "vItem" uses it, an NFC-e item falls back to
    // "vProd", and only with neither does the unit price stand in.
    const char* totalKey = has(map, "vItem") ? "vItem" : has(map, "vProd") ? "vProd" : "vUnCom";
    // An absent value becomes the empty text rather than nothing, unlike the Text fields above.
    prod.vItem = readText(map, totalKey).value_or(QString());
    prod.vDesc = readText(map, "vDesc").value_or(QString());
    prod.vRatDesc = readText(map, "vRatDesc").value_or(QString());
    return prod;
}

Json Prod::toMap() const {
    return Json{{"cProd", danfe::toJson(cProd)},       {"xProd", danfe::toJson(xProd)},
                {"nCM", danfe::toJson(nCM)},           {"cFOP", danfe::toJson(cFOP)},
                {"uCom", danfe::toJson(uCom)},         {"qCom", danfe::toJson(qCom)},
                {"vUnCom", danfe::toJson(vUnCom)},     {"vProd", danfe::toJson(vProd)},
                {"indRegra", danfe::toJson(indRegra)}, {"vItem", vItem.toStdString()},
                {"vDesc", vDesc.toStdString()},        {"vRatDesc", vRatDesc.toStdString()}};
}

Det Det::fromMap(const Json& map) {
    requireObject(map, "det");
    return Det{readRecord<Prod>(map, "prod"), readText(map, "_nItem")};
}

Json Det::toMap() const {
    return Json{{"prod", danfe::toJson(prod)}, {"sNItem", danfe::toJson(sNItem)}};
}

} // namespace danfe
