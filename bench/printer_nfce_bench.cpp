// ImprimeXMLNFCe of a 300-item NFC-e (and of the 3-item one, for the fixed cost of a receipt),
// printed to the fake printer over loopback TCP with the log off: the CPU time the library
// spends building and sending one receipt.
#include "printer/core/impressora.h"
#include "tools/fakeprinter/fake_printer.h"

#include <QByteArray>
#include <QFile>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// The authorised fixture with its three items repeated to `quantidade` lines.
QByteArray nfceCom(int quantidade) {
    QFile arquivo(QStringLiteral(RECEIPTS_FIXTURES "/nfce_autorizada.xml"));
    if (!arquivo.open(QIODevice::ReadOnly))
        std::abort();
    QByteArray xml = arquivo.readAll();
    const int inicio = xml.indexOf("<det ");
    const int fim = xml.lastIndexOf("</det>") + 6;
    const QByteArray itens = xml.mid(inicio, fim - inicio);
    QByteArray todos;
    for (int i = 0; i < quantidade / 3; ++i)
        todos += itens;
    return xml.replace(inicio, fim - inicio, todos);
}

void BM_ImprimeXMLNFCe(benchmark::State& state) {
    // No data folder configured and no log file in the current one: logging stays off.
    setenv("ORN_SETTINGS_FILE", "/nonexistent/orn.conf", 1);
    fakeprinter::FakePrinter impressora("Z3");
    const int porta = impressora.listenTcp();
    orn::Impressora orn;
    if (orn.AbreConexaoImpressora(3, "Z3", "127.0.0.1", porta) != 0) {
        state.SkipWithError("no connection to the fake printer");
        return;
    }
    const QByteArray xml = nfceCom(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(orn.ImprimeXMLNFCe(xml.constData(), 1, "CSC0DE0BANCADA", 0));
        state.PauseTiming();
        impressora.clearReceived();
        state.ResumeTiming();
    }
    orn.FechaConexaoImpressora();
}
BENCHMARK(BM_ImprimeXMLNFCe)
    ->Arg(300)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
