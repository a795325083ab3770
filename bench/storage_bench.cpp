// Opening a box of 10,000 frames, and 10,000 writes into an open box. Run with
// --benchmark_repetitions=N to get the median of N runs (the default below uses 5).
#include "core/store/adapter_registry.h"
#include "core/store/box.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kFrames = 10000;
const QByteArray kKey(32, 'k');
const store::AdapterRegistry kAdapters;

std::unique_ptr<store::Box> openBox(const QTemporaryDir& dir) {
    return store::Box::open(dir.path(), QStringLiteral("bench"), kKey, kAdapters);
}

// A session-sized value: a token-like text in a map with an id, so frames are about 300 bytes.
store::StoreValue sessionValue(int i) {
    return store::StoreValue::Map{{QStringLiteral("id"), i},
                                  {QStringLiteral("token"), QString(256, QLatin1Char('t'))},
                                  {QStringLiteral("total"), i * 0.5}};
}

void BM_OpenBoxOf10000Frames(benchmark::State& state) {
    QTemporaryDir dir;
    {
        auto box = openBox(dir);
        for (int i = 0; i < kFrames; ++i)
            box->write(QStringLiteral("key%1").arg(i), sessionValue(i)); // all live: nothing to compact
    }
    for (auto _ : state) {
        auto box = openBox(dir);
        benchmark::DoNotOptimize(box.get());
        state.PauseTiming();
        box.reset();
        state.ResumeTiming();
    }
}

// Each write is in the file when it returns: the caller's time is the disk's too.
void BM_10000Writes(benchmark::State& state) {
    QTemporaryDir dir;
    auto box = openBox(dir);
    const store::StoreValue value = sessionValue(1);
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i)
            box->write(QStringLiteral("cashierID"), value);
    }
    state.counters["per_write"] = benchmark::Counter(kFrames, benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
}

BENCHMARK(BM_OpenBoxOf10000Frames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_10000Writes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
