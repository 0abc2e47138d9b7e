#include "export/EBUExporterQV.h"
#include "platform/ScriptedInteraction.h"
#include "style/Subtitle.h"
#include "timecode/TimeCode.h"
#include "titles/OneTitle.h"
#include "titles/TitleListOperations.h"
#include "titles/TitleListText.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kTitles = 10000;

// kTitles two-line titles with accented letters, each four seconds from
// 10:00:00:00 on, two seconds long, at 25 frames a second.
QString tenThousandTitles()
{
    TimeCode in(25, 25, false);
    in.SetText(QStringLiteral("10:00:00:00"));
    QStringList blocks;
    for (int i = 0; i < kTitles; ++i) {
        TimeCode out = in.Clone();
        out.SetFrames(in.GetFrames() + 50);
        blocks << QStringLiteral("/tc %1 %2\rLe numéro %3 a une première ligne\r<i>et une deuxième, déjà</i>")
                      .arg(in.GetText(), out.GetText())
                      .arg(i + 1);
        in.SetFrames(in.GetFrames() + 100);
    }
    return TitleListText::joinBlocks(blocks);
}

// The whole file of 10,000 subtitles from parsed titles: header, timecodes,
// text coding and blocks.
void EBUExporter_Export10000(benchmark::State &state)
{
    ScriptedInteraction quiet; // the run shows nothing but its wait cursor
    Interaction *previous = Interaction::setCurrent(&quiet);
    EBUExporterQV exporter;
    exporter.style = std::make_shared<Subtitle>();
    exporter.style->framerate = QStringLiteral("25");
    exporter.titles = TitleListOperations::titlesFromText(tenThousandTitles(), exporter.style, {});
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
