// Filling the sales history's table with a day of 1,000 sales and showing its first page: what
// the operator waits for when a busy day's list arrives. Reports the median of 5 repetitions.
#include "app/views/history/sales_list_view.h"
#include "app/widgets/paginated_table.h"
#include "core/records/sale.h"

#include <QApplication>
#include <QTableView>

#include <benchmark/benchmark.h>

namespace {

constexpr int kSales = 1000;
constexpr qint64 kCashier = 7;

// A day of sales as the backend sends them: two items and a payment each, some with a customer.
QList<Sale> daysSales() {
    QList<Sale> sales;
    for (int i = 0; i < kSales; ++i) {
        const Json item{{"item_type", "Product"}, {"item_id", 1},         {"item_name", "Shampoo"},
                        {"qty", "2.000"},         {"price", "32.90"},     {"subtotal", "65.80"},
                        {"discount", "0.00"},     {"used_points", i % 7}, {"measurement_id", "UN"}};
        Json sale{{"id", 1000 + i},
                  {"created_at", "2024-05-17T10:15:00.000-03:00"},
                  {"status", i % 10 == 0 ? "CANCELED" : "DONE"},
                  {"total", "65.80"},
                  {"discount", "0.00"},
                  {"sale_items", {item, item}},
                  {"sale_payments", {{{"payment_method_name", "Dinheiro"}, {"amount", "65.80"}}}},
                  {"cashier", {{"id", i % 2 == 0 ? kCashier : 3}}},
                  {"salesman", {{"id", 2}, {"name", "Ana Souza"}}}};
        if (i % 3 == 0)
            sale["customer"] = {{"id", 1}, {"short_name", "Maria Oliveira"}};
        sales.push_back(Sale::fromJson(sale));
    }
    return sales;
}

void BM_FillTheHistoryWithADayOfSales(benchmark::State& state) {
    const QList<Sale> sales = daysSales();
    history::SalesListView list;
    list.resize(1280, 600);
    list.show();
    QApplication::processEvents();
    for (auto _ : state) {
        list.setSales(sales, kCashier, history::SalesListView::Start::FirstPage);
        // The first page drawn, as the operator sees it.
        list.table()->view()->viewport()->repaint();
        QApplication::processEvents();
    }
    if (list.table()->shownRowCount() != history::SalesListView::kRowsPerPage)
        state.SkipWithError("the first page does not hold a full page of sales");
}

BENCHMARK(BM_FillTheHistoryWithADayOfSales)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
