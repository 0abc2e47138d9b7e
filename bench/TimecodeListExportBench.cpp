/*
 * Times writing one generated title list in several subtitle formats, along two paths. One parses
 * the titles ahead of the timed loop and repeats only the export; the other gives a session the
 * raw text and repeats its preview. Both install the scripted interaction before they touch an
 * exporter, and both build the text outside the measured time.
 */
#include "export/ExportRegistry.h"
#include "export/ExportSession.h"
#include "export/StoredDocumentFacts.h"
#include "export/TitleExporterQV.h"
#include "platform/ScriptedInteraction.h"
#include "style/Subtitle.h"
#include "timecode/TimeCode.h"
#include "titles/OneTitle.h"
#include "titles/TitleListOperations.h"

#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

// The case names at the end spell out 10000, so they must change along with this number.
constexpr int kTitles = 10000;

// kTitles two-line titles at 25 frames a second, each two seconds long,
// every fifth of them italic.
QString tenThousandTitles()
{
    TimeCode in;
    in.SetText(QStringLiteral("01:00:00:00"));
    QStringList blocks;
    for (int i = 0; i < kTitles; ++i) {
        TimeCode out = in.Clone();
        out.SetFrames(in.GetFrames() + 50);
        // The first arg call fills %1 to %3 together and the second fills %4. Titles 1, 6, 11 and
        // so on get the style line.
        blocks << QStringLiteral("/tc %1 %2\r%3Title number %4 has a first line\rand a <b>second</b> one")
                      .arg(in.GetText(), out.GetText(), i % 5 == 0 ? QStringLiteral("/style italic\r") : QString())
                      .arg(i + 1);
        // 75 frames is three seconds, so a one-second gap follows each title: title 2 starts at
        // 01:00:03:00.
        in.SetFrames(in.GetFrames() + 75);
    }
    return blocks.join(QStringLiteral("\r\r"));
}

// Export shows the wait cursor; no dialog is expected.
void installInteraction()
{
    // Static, so the pointer handed over stays valid after the return and later calls set the same
    // object again.
    static ScriptedInteraction scripted;
    Interaction::setCurrent(&scripted);
}

// The writer alone over titles parsed once, with the format's defaults.
void exportOnly(benchmark::State &state, const char *label)
{
    installInteraction();
    const ExportRegistry registry;
    // The label must be one the registry knows, as the result is dereferenced at once.
    TitleExporterQV &format = *registry.find(QString::fromLatin1(label));
    format.style = std::make_shared<Subtitle>();
    // The rate has to be in the style before the parse below receives it.
    format.style->framerate = QStringLiteral("25");
    format.titles = TitleListOperations::titlesFromText(tenThousandTitles(), format.style);
    format.dict = format.GetDefaultDict().value_or(Dictionary());
    format.documentname = QStringLiteral("Film");
    for (auto _ : state)
        benchmark::DoNotOptimize(format.Export());
    state.counters["bytes"] = double(format.dumpstring.size());
}

// The export window's preview: the document's titles parsed, then written.
void preview(benchmark::State &state, const char *label)
{
    installInteraction();
    auto document = std::make_shared<StoredDocumentFacts>();
    document->title = QStringLiteral("Film.crn");
    document->titlelist = tenThousandTitles();
    document->style->framerate = QStringLiteral("25");
    ExportSession session;
    session.SetFormat(QString::fromLatin1(label));
    session.SetDocument(document);
    for (auto _ : state)
        benchmark::DoNotOptimize(session.Preview().bytes);
}

} // namespace

BENCHMARK_CAPTURE(exportOnly, Subrip10000, "Subrip")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exportOnly, SubstationAlpha10000, "Substation Alpha")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exportOnly, Sami10000, "SAMI")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exportOnly, Dcdm10000, "Digital Cinema Distribution Master Subtitle")->Unit(benchmark::kMillisecond);
// The same formats as above, so the gap between the two rows of a format shows what parsing and
// the session add.
BENCHMARK_CAPTURE(preview, Subrip10000, "Subrip")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(preview, SubstationAlpha10000, "Substation Alpha")->Unit(benchmark::kMillisecond);
