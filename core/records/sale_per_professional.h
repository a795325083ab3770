#pragma once

#include "core/records/json_read.h"

// One row of the sales-per-professional report.
struct SalePerProfessional {
    std::optional<QString> professional_name;
    std::optional<qint64> sales_count;
    // Any JSON number (10 as well as 10.0) or a decimal text; absent when absent or unreadable, so
    // one odd amount never costs the whole report.
    std::optional<double> services_total;
    std::optional<double> products_total;
    std::optional<double> products_services_total;
    // The professional's amounts by payment method, as sent: the element at position n (from 1)
    // belongs to the n-th payment method of the backend's list; the first is not one of them.
    QList<Json> payments;

    static SalePerProfessional fromJson(const Json& json);

    bool operator==(const SalePerProfessional&) const = default;
};

QList<SalePerProfessional> salesProfissionalFromJsonArray(const Json& list);
