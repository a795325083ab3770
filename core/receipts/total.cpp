/*
 * Reads a receipt's "total" block into Total. A CF-e takes its total and paid amount from "vCFe"
 * and may take its discount from "DescAcrEntr". An NF-e takes these values from ICMSTot. Absent
 * money texts become "0.00". toMap writes back the four display fields.
 */
#include "core/receipts/total.h"

namespace danfe {
namespace {

const QString kZero = QStringLiteral("0.00");

// For an NF-e (no "vCFe"), the discount is ICMSTot/vDesc, but only when "ICMSTot" is present. A
// CF-e uses DescAcrEntr/vDescSubtot, or ICMSTot/vDesc when it has no DescAcrEntr.
Text discountOf(const Json& total, const Json& icmsTot) {
    if (!has(total, "vCFe"))
        return has(total, "ICMSTot") ? readText(icmsTot, "vDesc") : std::nullopt;
    if (!has(total, "DescAcrEntr"))
        return readText(icmsTot, "vDesc");
    const Json& adjustments = entry(total, "DescAcrEntr");
    // A DescAcrEntr that is present but not an object fails here; it does not read as "no
    // discount".
    requireObject(adjustments, "DescAcrEntr");
    return readText(adjustments, "vDescSubtot");
}

} // namespace

Total Total::fromMap(const Json& map) {
    requireObject(map, "total");
    const Json& icmsTot = entry(map, "ICMSTot");
    requireObject(icmsTot, "ICMSTot");
    const bool cfe = has(map, "vCFe");
    Total total;
    // For a CF-e, both the total and the paid amount are vCFe. For an NF-e, the total is vProd and
    // the paid amount is vNF.
    total.valorTotal = readText(cfe ? map : icmsTot, cfe ? "vCFe" : "vProd").value_or(kZero);
    total.vProd = readText(icmsTot, "vProd");
    total.desconto = discountOf(map, icmsTot).value_or(kZero);
    total.acrescimo = readText(icmsTot, "vOutro");
    total.valorPago = readText(cfe ? map : icmsTot, cfe ? "vCFe" : "vNF").value_or(kZero);
    return total;
}

Json Total::toMap() const {
    return Json{{"valorTotal", valorTotal.toStdString()},
                {"valorPago", valorPago.toStdString()},
                {"desconto", desconto.toStdString()},
                {"acrescimo", danfe::toJson(acrescimo)}};
}

} // namespace danfe
