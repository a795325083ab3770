/*
 * Reads one row of the sales-per-professional report from a JSON object, and a whole array of rows
 * through readRecordList, which calls fromJson once per element.
 */
#include "core/records/sale_per_professional.h"

SalePerProfessional SalePerProfessional::fromJson(const Json& json) {
    const JsonFields f(json);
    // A null payments key gives an empty list, so the array reader runs only when the key holds
    // something.
    return {
        .professional_name = f.text("professional_name"),
        .sales_count = f.integer("sales_count"),
        .services_total = f.decimalOfTextForm("services_total"),
        .products_total = f.decimalOfTextForm("products_total"),
        .products_services_total = f.decimalOfTextForm("products_services_total"),
        .payments = f.isNull("payments") ? QList<Json>()
                                         : readJsonList(f.array("payments"), f.place("payments"), false),
    };
}

QList<SalePerProfessional> salesProfissionalFromJsonArray(const Json& list) {
    return readRecordList<SalePerProfessional>(list);
}
