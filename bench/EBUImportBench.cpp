/*
 * Times the reading of an EBU STL file held in memory. The bytes come from exporting the benchmark
 * titles once, ahead of the timed loop; a single converter then reads them again in each pass, so
 * neither the export nor the set-up counts.
 */
#include "TenThousandEbuTitles.h"

#include "import/EBUConverter.h"
#include "platform/ScriptedInteraction.h"
#include "timecode/TimeCodeOld.h"

#include <benchmark/benchmark.h>

namespace {

// The 10,000 subtitles as the program's own EBU STL exporter writes them.
const QByteArray &tenThousandBlocks()
{
    static const QByteArray file = [] {
        ScriptedInteraction quiet;
        // The lambda puts previous back before it returns, because quiet is destroyed there and
        // must not stay the current Interaction.
        Interaction *previous = Interaction::setCurrent(&quiet);
        EBUExporterQV exporter;
        BenchTitles::prepareEbuExporter(exporter);
        const QByteArray bytes = exporter.Export();
        Interaction::setCurrent(previous);
        return bytes;
    }();
    return file;
}

// The reader alone: GSI, 10,000 TTI blocks, text decoding and the edit list.
void EBUConverter_Read10000(benchmark::State &state)
{
    const ImportContent content = ImportContent::fromBytes(tenThousandBlocks());
    // Declared before the converter, which is given its address, and so destroyed after it.
    TimeCodeOld tc(25.0);
    EBUConverter converter;
    converter.documentname = QStringLiteral("bench.stl");
    converter.framerate = 25;
    converter.tc = &tc;
    for (auto _ : state) {
        converter.Convert(content, QString());
        benchmark::DoNotOptimize(converter.titlelist.titles.size());
    }
    state.SetBytesProcessed(state.iterations() * content.bytes.size());
    state.counters["titles"] = double(converter.titlelist.titles.size());
}
BENCHMARK(EBUConverter_Read10000)->Unit(benchmark::kMillisecond);

} // namespace
