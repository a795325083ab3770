#pragma once

#include "core/records/json_read.h"

// One row of the sales-per-professional report.
struct SalePerProfessional {
    std::optional<QString> professional_name;
    std::optional<qint64> sales_count;
    // JSON numbers written with a point or an exponent: the backend's 10 (an integer) is refused.
    std::optional<double> services_total;
    std::optional<double> products_total;
    std::optional<double> products_services_total;
    QList<Json> payments; // the professional's totals by payment method, as sent

    static SalePerProfessional fromJson(const Json& json);

    bool operator==(const SalePerProfessional&) const = default;
};

QList<SalePerProfessional> salesProfissionalFromJsonArray(const Json& list);
