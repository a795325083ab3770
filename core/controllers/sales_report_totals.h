#pragma once

#include "core/records/sale_per_professional.h"

#include <QList>

// The totals line of the sales-per-professional report: the sums of the sales counts and of the
// products, services and overall totals of every row, and the average ticket (the overall total
// over the count, 0 without sales). A count or amount that is absent or unreadable counts as 0,
// as its row shows it, and is written to the console ("Parsing error occurred: ..."), so the
// totals always match the rows on screen.
struct SalesReportTotals {
    qint64 salesCount = 0;
    double productsTotal = 0;
    double servicesTotal = 0;
    double overallTotal = 0;

    double averageTicket() const { return salesCount != 0 ? overallTotal / salesCount : 0; }

    static SalesReportTotals of(const QList<SalePerProfessional>& rows);
};
