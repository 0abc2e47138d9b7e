#include "TenThousandEbuTitles.h"

#include "platform/ScriptedInteraction.h"

#include <benchmark/benchmark.h>

namespace {

// The whole file of 10,000 subtitles from parsed titles: header, timecodes,
// text coding and blocks.
void EBUExporter_Export10000(benchmark::State &state)
{
    ScriptedInteraction quiet; // the run shows nothing but its wait cursor
    Interaction *previous = Interaction::setCurrent(&quiet);
    EBUExporterQV exporter;
    BenchTitles::prepareEbuExporter(exporter);
    qint64 written = 0;
    for (auto _ : state) {
        const QByteArray file = exporter.Export();
        written += file.size();
        benchmark::DoNotOptimize(file.constData());
    }
    state.SetBytesProcessed(written);
    state.counters["file_bytes"] = double(exporter.dumpstring.size());
    Interaction::setCurrent(previous);
}
BENCHMARK(EBUExporter_Export10000)->Unit(benchmark::kMillisecond);

} // namespace
