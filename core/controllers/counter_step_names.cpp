/*
 * Builds the company and cashier wording used when a counter step's outcome is reported.
 */
#include "core/controllers/counter_step_names.h"

QString companyOf(const SaleSession& askedIn) {
    return askedIn.company.name.value_or(askedIn.api.companyId);
}

QString cashierName(std::optional<qint64> cashierId) {
    return cashierId ? QStringLiteral("caixa nº %1").arg(*cashierId) : QStringLiteral("caixa");
}
