#pragma once

#include "core/records/company.h"
#include "core/records/sale.h"
#include "core/text/json.h"

#include <QList>
#include <QString>

// The receipt document without fiscal value: a small XML with the root "Cupom", shaped after
// the CF-e sale XML, listing every item of the sale (services included), the issuer's name,
// the totals and each payment by its method's name. Printed through CupomPrinter after the
// plain tree conversion. Makes no backend call.
class cupomService final {
public:
    using Node = Json;

    // The document of `sale` issued by `company` (read from the session store by the caller at
    // each build). A company whose `env_id` is not 1 shows the test issuer of the SAT standard.
    static QString saleXml(const Sale& sale, const Company& company);
    // One `det` per sale item in the sale's order, numbered from 1. The item's total is its
    // posted subtotal, which the backend already gives net of the item's discount.
    static Node items(const Sale& sale);
    // The `pgto` group: one `MP` per payment, named by its method ("Outros" for a name of
    // fewer than two characters).
    static Node payments(const QList<SalePayment>& payments);

    cupomService() = delete;
};
