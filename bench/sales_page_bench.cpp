// Adding the 300th row to a cart of 299 and redrawing the sales page: what one scan costs when
// the cart is already long. Run with --benchmark_repetitions=N for the median of N runs (the
// default below uses 5).
#include "app/navigator.h"
#include "app/views/sales/cart_row.h"
#include "app/views/sales/sales_page.h"
#include "core/runtime/app_settings.h"
#include "core/session/open_session_store.h"
#include "platform/secrets/fake_secret_store.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRowsBefore = 299;

void addProduct(qint64 id) {
    sales::SalesPage::addRow(QStringLiteral("Produto de teste número %1").arg(id), 1, 12.5 + id, id,
                             sales::CartRow::kProduct, 0, 10, false);
}

void BM_AddThe300thRowAndRedraw(benchmark::State& state) {
    QTemporaryDir storeFolder;
    store::openSessionStore(storeFolder.path(), std::make_shared<testsupport::FakeSecretStore>());
    // Nothing listens there: the page's start requests fail at once and change nothing.
    AppSettings::setOverride(AppSetting::BackendUrl, QStringLiteral("http://127.0.0.1:9"));

    routes::Navigator navigator;
    routes::Navigation::install(&navigator);
    navigator.resize(1600, 900);
    auto* page = new sales::SalesPage;
    navigator.push(page);
    navigator.show();
    for (qint64 id = 1; id <= kRowsBefore; ++id)
        addProduct(id);
    QApplication::processEvents();

    for (auto _ : state) {
        addProduct(kRowsBefore + 1);
        QApplication::processEvents();
        state.PauseTiming();
        // Minus on a row of one takes it out again.
        page->findChild<QAbstractButton*>(QStringLiteral("cartRow%1Minus").arg(kRowsBefore))->click();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (page->state().cartRows.size() != kRowsBefore)
        state.SkipWithError("the cart did not go back to 299 rows");
    routes::Navigation::install(nullptr);
    AppSettings::clearOverrides();
}

BENCHMARK(BM_AddThe300thRowAndRedraw)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
