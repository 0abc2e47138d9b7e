#include "TenThousandTitles.h"

#include "export/EBUExporterQV.h"
#include "platform/ScriptedInteraction.h"
#include "style/Subtitle.h"
#include "titles/TitleListOperations.h"

#include <benchmark/benchmark.h>

namespace {

// The whole file of 10,000 subtitles from parsed titles: header, timecodes,
// text coding and blocks.
void EBUExporter_Export10000(benchmark::State &state)
{
    ScriptedInteraction quiet; // the run shows nothing but its wait cursor
    Interaction *previous = Interaction::setCurrent(&quiet);
    EBUExporterQV exporter;
    exporter.style = std::make_shared<Subtitle>();
    exporter.style->framerate = QStringLiteral("25");
    exporter.titles = TitleListOperations::titlesFromText(BenchTitles::tenThousandTitles(), exporter.style, {});
    exporter.documentname = QStringLiteral("Film");
    exporter.dict.setValue(QStringLiteral("textencoding"), QStringLiteral("Latin"));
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
