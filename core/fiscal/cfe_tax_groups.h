#pragma once

#include "core/records/product.h"
#include "core/records/sale_item.h"
#include "core/text/json.h"

// The tax groups of a CF-e item (ICMS, PIS and COFINS), from the codes of its product. The
// product record carries the codes but no rate, base or credit, so only the codes that need none
// are written:
// - ICMS: ICMSSN102 with the origin and a CSOSN of 102, 300, 400 or 500;
// - PIS and COFINS: PISSN/COFINSSN for 49, PISNT/COFINSNT for 04, 06, 07, 08 and 09.
// Any other code, or none, is refused here with a FiscalError naming the product and the code,
// rather than by the device with a code the operator cannot read.
namespace cfe {

// The three groups, in the order of the item's `imposto`.
Json taxGroups(const SaleItem& item, const Product& product);

} // namespace cfe
