// The repair every sale and cancellation XML gets before it is sent, on the two inputs that
// once took quadratic time: a mebibyte of '|' and 300,000 opening tags of a group that are
// never closed.
#include "satlib/api/xml_repair.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void repairs(benchmark::State& state, const std::string& input) {
    for (auto _ : state) {
        std::string text = input;
        Movanelib::Api::repairFiscalXml(text);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(input.size()));
}

void BM_RepairBars(benchmark::State& state) {
    repairs(state, std::string(1 << 20, '|'));
}

void BM_RepairUnclosedGroups(benchmark::State& state) {
    std::string input;
    for (int i = 0; i < 300'000; ++i)
        input += "<total>";
    repairs(state, input);
}

} // namespace

BENCHMARK(BM_RepairBars)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_RepairUnclosedGroups)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
