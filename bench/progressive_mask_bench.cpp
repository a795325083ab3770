// Typing a 14-digit CNPJ into the customer form's document field, key by key: the mask alone,
// and the masked field as the operator types into it. "keystroke" is the time of one key.
// Run with --benchmark_repetitions=N for the median of N runs (the default below uses 5).
#include "app/widgets/progressive_mask.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

namespace {

const QString kDigits = QStringLiteral("11222333000181");

benchmark::Counter perKeystroke() {
    return benchmark::Counter(static_cast<double>(kDigits.size()),
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_MaskFormatsEachKeystroke(benchmark::State& state) {
    const widgets::ProgressiveMask& mask = widgets::ProgressiveMask::cnpj();
    for (auto _ : state) {
        widgets::TextEditingValue value;
        for (const QChar digit : kDigits) {
            value.text.append(digit);
            value.caret = static_cast<int>(value.text.size());
            value = *mask.formatEdit(value);
        }
        benchmark::DoNotOptimize(value);
    }
    if (mask.apply(kDigits) != QStringLiteral("11.222.333/0001-81"))
        state.SkipWithError("the mask laid the digits out wrongly");
    state.counters["keystroke"] = perKeystroke();
}

void BM_MaskedFieldTakesEachKeystroke(benchmark::State& state) {
    QLineEdit field;
    widgets::ProgressiveMask::install(&field, widgets::ProgressiveMask::cnpj());
    for (auto _ : state) {
        state.PauseTiming();
        field.clear();
        state.ResumeTiming();
        for (const QChar digit : kDigits)
            field.insert(QString(digit));
    }
    if (field.text() != QStringLiteral("11.222.333/0001-81"))
        state.SkipWithError("the field shows the document wrongly");
    state.counters["keystroke"] = perKeystroke();
}

BENCHMARK(BM_MaskFormatsEachKeystroke)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_MaskedFieldTakesEachKeystroke)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
