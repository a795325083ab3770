// Reading an authorised NFC-e of 300 items and laying out its 80 mm receipt, as a print does
// before the spooler is called; and the row of an item whose name is 100,000 characters long,
// which runs on over 9,091 continuation lines. Reports the median of repeated runs and the
// process's peak memory.
#include "core/receipts/custom_printer.h"
#include "core/receipts/danfe_parser.h"
#include "core/receipts/receipt_encoder.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <sys/resource.h>

namespace {

QString nfceWithItems(int count) {
    QString items;
    for (int n = 1; n <= count; ++n) {
        items += QStringLiteral(
                     "<det nItem=\"%1\"><prod><cProd>%1</cProd><xProd>PRODUTO DE TESTE NUMERO %1</xProd>"
                     "<NCM>19052090</NCM><CFOP>5102</CFOP><uCom>UN</uCom><qCom>2.0000</qCom>"
                     "<vUnCom>12.34</vUnCom><vProd>24.68</vProd><vDesc>0.50</vDesc></prod>"
                     "<imposto><ICMS><ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102></ICMS>"
                     "</imposto></det>")
                     .arg(n);
    }
    // The template's %1 takes the whole item block. The access key, CNPJ, date and QR code stay
    // the same for every count.
    return QStringLiteral(
               "<nfeProc versao=\"4.00\"><NFe><infNFe Id=\"NFe31240611222333000181650010000012341000012345\" "
               "versao=\"4.00\"><ide><nNF>1234</nNF><dhEmi>2024-06-05T14:30:15-03:00</dhEmi></"
               "ide><emit><CNPJ>"
               "11222333000181</CNPJ><xNome>MERCADO</xNome><enderEmit><xLgr>RUA</xLgr><nro>1</nro></"
               "enderEmit>"
               "</emit>%1<total><ICMSTot><vProd>7404.00</vProd><vDesc>150.00</vDesc><vOutro>0.00</vOutro>"
               "<vNF>7254.00</vNF></ICMSTot></total><pag><detPag><tPag>03</tPag><vPag>7254.00</vPag></detPag>"
               "</pag></infNFe><infNFeSupl><qrCode>https://example.invalid/qrcode?p=1|2|2|1|ABC</qrCode>"
               "</infNFeSupl></NFe></nfeProc>")
        .arg(items);
}

void ReadAndLayOutNfce300Items(benchmark::State& state) {
    const QString xml = nfceWithItems(300);
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Each iteration parses the XML and lays it out with a new CustomPrinter, so nothing built
        // in one iteration is reused in the next.
        const auto danfe = danfe::DanfeParser::_parseDanfe(xml);
        const QByteArray receipt = CustomPrinter().bufferDanfe(*danfe);
        bytes = static_cast<std::size_t>(receipt.size());
        benchmark::DoNotOptimize(receipt.constData());
    }
    // Taken from the last iteration; every iteration lays out the same input, so every iteration
    // gives the same size.
    state.counters["receipt_bytes"] = static_cast<double>(bytes);
}

double peakMemoryMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives MiB. It is the process's peak
    // since start, not just this benchmark's.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void ItemRowOf100000CharacterName(benchmark::State& state) {
    const QString name(100'000, QLatin1Char('X'));
    const ReceiptStyle normal;
    std::size_t bytes = 0;
    for (auto _ : state) {
        ReceiptEncoder encoder;
        // Only the first cell's text is long; the other four are short fixed values. The row's
        // size and time therefore come from how the encoder breaks the 100,000-character name into
        // lines.
        const QByteArray row = encoder.row({{name, 3, normal},
                                            {QStringLiteral("1"), 1, normal},
                                            {QStringLiteral("R$ 1,00"), 3, normal},
                                            {QStringLiteral("R$ 0,00"), 2, normal},
                                            {QStringLiteral("R$ 1,00"), 3, normal}});
        bytes = static_cast<std::size_t>(row.size());
        benchmark::DoNotOptimize(row.constData());
    }
    state.counters["row_bytes"] = static_cast<double>(bytes);
    // Read once after the loop, so it covers the highest memory any iteration reached.
    state.counters["peak_rss_MiB"] = peakMemoryMiB();
}

// Registered first, and benchmarks run in registration order, so the 300-item benchmark has not
// yet raised the process's peak memory when this one reads it.
BENCHMARK(ItemRowOf100000CharacterName)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Takes 15 repetitions instead of the other benchmark's 5.
BENCHMARK(ReadAndLayOutNfce300Items)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
