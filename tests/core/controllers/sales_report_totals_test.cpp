/*
 * Checks that SalesReportTotals::of adds up per-professional rows and counts any missing field as
 * zero, and that averageTicket divides the overall total by the sales count. When the count is
 * zero, the average is 0 and not a division by zero.
 */
#include "core/controllers/sales_report_totals.h"

#include <gtest/gtest.h>

namespace {

// The arguments come in the order products then services, while the designated initializers follow
// the struct's field order.
SalePerProfessional row(std::optional<qint64> count, std::optional<double> products,
                        std::optional<double> services, std::optional<double> overall) {
    return {.professional_name = QStringLiteral("Ana"),
            .sales_count = count,
            .services_total = services,
            .products_total = products,
            .products_services_total = overall,
            .payments = {}};
}

TEST(SalesReportTotalsTest, SumsTheRowsAsShownCountingWhatIsMissingAsZero) {
    const struct {
        const char* name;
        QList<SalePerProfessional> rows;
        qint64 count;
        // The expected ticket is overall divided by count. For example, 15 / 3 = 5 and 3 / 4 =
        // 0.75.
        double products, services, overall, ticket;
    } cases[] = {
        {"a row without sales", {row(2, 10.0, 20.0, 30.0), row(0, 0.0, 0.0, 0.0)}, 2, 10, 20, 30, 15},
        {"a services total missing",
         {row(2, 10.0, std::nullopt, 10.0), row(1, 0.0, 5.0, 5.0)},
         3,
         10,
         5,
         15,
         5},
        {"nothing readable",
         {row(std::nullopt, std::nullopt, std::nullopt, std::nullopt), row(4, 1, 2, 3)},
         4,
         1,
         2,
         3,
         0.75},
        {"no rows", {}, 0, 0, 0, 0, 0},
        {"no sales at all", {row(0, 0.0, 0.0, 12.5)}, 0, 0, 0, 12.5, 0},
    };
    for (const auto& c : cases) {
        const SalesReportTotals totals = SalesReportTotals::of(c.rows);
        EXPECT_EQ(totals.salesCount, c.count) << c.name;
        EXPECT_DOUBLE_EQ(totals.productsTotal, c.products) << c.name;
        EXPECT_DOUBLE_EQ(totals.servicesTotal, c.services) << c.name;
        EXPECT_DOUBLE_EQ(totals.overallTotal, c.overall) << c.name;
        // "no sales at all" has an overall total of 12.5 with zero sales, so averageTicket must
        // return 0 there.
        EXPECT_DOUBLE_EQ(totals.averageTicket(), c.ticket) << c.name;
    }
}

} // namespace
