/*
 * Sums the per-professional rows into one totals line, taking 0 for any absent count or amount and
 * warning on the console with the field and the professional's name.
 */
#include "core/controllers/sales_report_totals.h"

#include <QDebug>

namespace {

template <class Value>
Value countedOrZero(const std::optional<Value>& value, const SalePerProfessional& row, const char* field) {
    if (value)
        return *value;
    // A row without a name is logged as "?".
    qWarning().noquote() << "Parsing error occurred:" << field << "of"
                         << row.professional_name.value_or(QStringLiteral("?")) << "is not a number";
    return 0;
}

} // namespace

SalesReportTotals SalesReportTotals::of(const QList<SalePerProfessional>& rows) {
    SalesReportTotals totals;
    for (const SalePerProfessional& row : rows) {
        totals.salesCount += countedOrZero(row.sales_count, row, "sales_count");
        totals.productsTotal += countedOrZero(row.products_total, row, "products_total");
        totals.servicesTotal += countedOrZero(row.services_total, row, "services_total");
        // The overall total is summed from products_services_total, not from the products and
        // services sums.
        totals.overallTotal += countedOrZero(row.products_services_total, row, "products_services_total");
    }
    return totals;
}
