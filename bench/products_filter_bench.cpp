// One keystroke in the stock page's search field with 5,000 products: the products whose name
// holds the text are found and the first page of the table is built again. The text typed is
// three letters long ("caf"); each keystroke is measured on its own. Reports the median of 5
// repetitions.
#include "app/views/inventory/products.h"
#include "core/backend/api_service.h"
#include "core/runtime/app_settings.h"
#include "core/session/open_session_store.h"
#include "core/store/local_store.h"
#include "platform/secrets/fake_secret_store.h"
#include "tools/backend/backend_server.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// This is a multiple of 8, so the number of matches the end check expects, kProducts / 8 = 625, is
// exact.
constexpr int kProducts = 5000;
// This is lower case while the catalogue writes "CAFE", so the end check finds 625 products only
// if the page's search ignores case.
const QString kTyped = QStringLiteral("caf");

// A catalogue of everyday names, an eighth of them holding "caf".
Json catalogue() {
    const char* const words[] = {"CAFE",  "Shampoo", "Condicionador", "Escova",
                                 "Pente", "Gel",     "Esmalte",       "Lixa"};
    Json products = Json::array();
    // Names cycle through the eight words by i % 8, so i = 0, 8, 16, … are the CAFE products.
    // Stock cycles from 0 to 39.
    for (int i = 0; i < kProducts; ++i)
        products.push_back({{"id", i + 1},
                            {"name", std::string(words[i % 8]) + " linha " + std::to_string(i)},
                            {"amount", "12.90"},
                            {"available", std::to_string(i % 40) + ".000"},
                            {"photos", nullptr}});
    return products;
}

// Turns the event loop in slices of up to 10 ms until the condition holds or 10 seconds pass. It
// then checks once more, so a condition met on the last turn still counts.
bool waitFor(const std::function<bool()>& condition) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

void BM_OneKeystrokeInTheStockSearch(benchmark::State& state) {
    standin::BackendServer backend;
    backend.withData([](standin::BackendData& data) { data.products = catalogue(); });
    backend.start();
    AppSettings::setOverride(AppSetting::BackendUrl, QString::fromStdString(backend.baseUrl()));
    QTemporaryDir storeFolder;
    store::openSessionStore(storeFolder.path(), std::make_shared<testsupport::FakeSecretStore>());
    auto signedIn =
        ApiService::signin(QStringLiteral("operador@quorvel.com.br"), QStringLiteral("quorvel123"));
    if (!waitFor([&] { return signedIn.isFinished(); }) || !signedIn.result()->ok()) {
        state.SkipWithError("the stand-in refused the sign-in");
        return;
    }
    inventory::Products page;
    page.resize(1280, 800);
    page.show();
    // Showing the page makes it load its products. The wait ends when all 5,000 are in its state.
    if (!waitFor([&] { return page.state().allProducts.size() == kProducts; })) {
        state.SkipWithError("the products did not arrive");
        return;
    }
    auto* search = page.findChild<QLineEdit*>(QStringLiteral("productsSearch"));
    int typed = 0;
    for (auto _ : state) {
        // After the third letter the field is cleared with the timer paused, so each timed
        // iteration types one letter onto "", "c" or "ca".
        if (typed == kTyped.size()) {
            state.PauseTiming();
            search->clear();
            QApplication::processEvents();
            typed = 0;
            state.ResumeTiming();
        }
        search->insert(kTyped.mid(typed++, 1));
        // Processing events inside the timed part lets the filter and the table rebuild count
        // toward the keystroke.
        QApplication::processEvents();
    }
    // Completes "caf" untimed, whatever letter the loop stopped at, so the end check sees the
    // whole text.
    while (typed < kTyped.size())
        search->insert(kTyped.mid(typed++, 1));
    if (page.state().filteredProducts.size() != kProducts / 8)
        state.SkipWithError("the search did not find an eighth of the products");
    store::LocalStore::instance().close();
    AppSettings::clearOverrides();
}

BENCHMARK(BM_OneKeystrokeInTheStockSearch)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
